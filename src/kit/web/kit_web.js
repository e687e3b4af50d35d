// The JavaScript half of the browser's backend (web_backend.cpp): the
// canvas, the program's standard output and its end. The page (web/page.js)
// gives the Module its canvas and its hooks: onPicture(), onOutput(fd,
// bytes) and onEnd(status).
mergeInto(LibraryManager.library, {
  kit_web_open__sig: 'iiii',
  kit_web_open: function(width, height, title) {
    var canvas = Module['canvas'];
    var context = canvas && canvas.getContext && canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    Module.kitContext = context;
    document.title = UTF8ToString(title);
    return 1;
  },

  kit_web_present__sig: 'viii',
  kit_web_present: function(rgba, width, height) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.kitContext.putImageData(new ImageData(pixels, width, height), 0, 0);
    if (Module['onPicture']) Module['onPicture']();
  },

  kit_web_ended__sig: 'vi',
  kit_web_ended: function(status) {
    if (Module['onEnd']) Module['onEnd'](status);
  },

  // Standard output and error as the bytes written, line ends and all: the
  // C library's default here hands on whole lines only, and loses a last
  // line without a line end, as the game's closing line is.
  fd_write__sig: 'iiiii',
  fd_write: function(fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAPU32[(iov + i * 8) >> 2];
      var len = HEAPU32[(iov + i * 8 + 4) >> 2];
      if (len > 0 && Module['onOutput']) Module['onOutput'](fd, HEAPU8.slice(ptr, ptr + len));
      written += len;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});
