// The JavaScript half of the browser's backend (web_backend.cpp): the
// canvas, the program's standard output and its end. The page (web/page.js)
// gives the Module its canvas and its hooks: onPicture(), onOutput(fd,
// bytes) and onEnd(status).
mergeInto(LibraryManager.library, {
  kit_web_open__sig: 'iiii',
  kit_web_open: function(width, height, title) {
    var canvas = Module['canvas'];
    // Desynchronized: the canvas's pixels go to the screen without a round
    // through the page's own compositing, several times less work on the
    // page's thread in every frame.
    var context = canvas && canvas.getContext && canvas.getContext('2d', {alpha: false, desynchronized: true});
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    Module.kitContext = context;
    document.title = UTF8ToString(title);
    return 1;
  },

  // Puts the changed runs of the picture on the canvas: rects holds x, y,
  // width and height of each. The picture is read in place from the
  // program's memory; only the runs are copied.
  kit_web_present__sig: 'viiiii',
  kit_web_present: function(rgba, width, height, rects, count) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    var picture = new ImageData(pixels, width, height);
    var context = Module.kitContext;
    for (var i = 0; i < count; i++) {
      var r = (rects >> 2) + 4 * i;
      context.putImageData(picture, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    }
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
