// The page around the game: fits the canvas to the window (with the
// on-screen controls beside it on a touch screen), loads the program, shows
// what it writes to standard output, says when it has ended and offers
// another game, and says in one sentence when it cannot load. The state is
// in <html data-game>: loading, running, ended or failed; the layout in
// <html data-layout> (page.css).
(function () {
  'use strict';

  var WIDTH = 1550;
  var HEIGHT = 800;
  var root = document.documentElement;
  var canvas = document.getElementById('screen');
  var panel = document.getElementById('panel');
  var output = document.getElementById('output');
  var message = document.getElementById('message');
  var again = document.getElementById('again');
  var pad = document.getElementById('pad');
  var enter = document.getElementById('enter');
  var help = document.getElementById('touch-help');
  var turnHint = document.getElementById('turn-hint');

  // CSS pixels.
  var EDGE = 8;      // from the window's edges and between the page's parts
  var KEY_GAP = 4;   // between the pad's buttons (page.css)
  var KEY_MIN = 48;  // a button's side: large enough to hit...
  var KEY_MAX = 80;  // ...and no larger than a thumb needs
  // The round's field, in the picture's pixels: the controls never cover it.
  var FIELD_BOTTOM = 550;
  // Under the field, the controls keep left of TEXT_LEFT and right of
  // TEXT_RIGHT (picture pixels), clear of the score and the clock, and of the
  // main menu's frame (490 to 1060).
  var TEXT_LEFT = 190;
  var TEXT_RIGHT = 1060;

  function touchScreen() {
    return navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
  }

  // Where page.css puts the picture across the top, before this script
  // runs: the layout must agree, or the canvas would move after the first
  // paint. The same query as there.
  var pictureOnTop = window.matchMedia('(any-pointer: coarse) and (max-aspect-ratio: 4/3)');

  // The canvas's size in device pixels, as last laid out: its pixels are
  // the program's, which fits the picture to them, so the browser shows
  // them 1:1 and never filters them.
  var device = [WIDTH, HEIGHT];

  function place(element, left, top) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
  }

  // The picture as large as fits in the box (left, top, width, height), its
  // aspect kept, centred (or at the box's top), on whole device pixels, as
  // many as the canvas has, so that it is shown exactly 1:1. The program
  // fits the picture to them: enlarged by a whole factor, each pixel is a
  // sharp block; reduced, one-pixel lines and the thin strokes of the texts
  // fade a little instead of dropping out. Returns the picture's box in CSS
  // pixels.
  function showPicture(left, top, boxWidth, boxHeight, atTop) {
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.min(boxWidth / WIDTH, boxHeight / HEIGHT);
    var width = Math.max(1, Math.round(WIDTH * scale * ratio));
    var height = Math.max(1, Math.round(HEIGHT * scale * ratio));
    var box = {
      left: left + Math.floor((boxWidth * ratio - width) / 2) / ratio,
      top: top + (atTop ? 0 : Math.floor((boxHeight * ratio - height) / 2) / ratio),
      width: width / ratio,
      height: height / ratio,
      scale: width / ratio / WIDTH,
    };
    canvas.style.margin = '0';  // page.css centred it until now
    canvas.style.width = box.width + 'px';
    canvas.style.height = box.height + 'px';
    place(canvas, box.left, box.top);
    // Nothing for the browser to scale: should it ever have to (a zoom not
    // yet laid out), an enlarged picture keeps its sharp edges.
    canvas.style.imageRendering = width >= WIDTH ? 'pixelated' : 'auto';
    device = [width, height];
    return box;
  }

  function setKey(key) {
    pad.style.setProperty('--key', key + 'px');
    enter.style.setProperty('--key', key + 'px');
  }

  // Portrait, or a screen not much wider than tall: the picture across the
  // top, the help under it, then the pad on the left and Enter on the
  // right, where the thumbs are. False when the buttons would be too small.
  function layOutBelow(width, height) {
    var pictureHeight = Math.ceil(width * HEIGHT / WIDTH);
    root.dataset.layout = 'below';
    turnHint.hidden = height <= width;
    help.style.width = width - 2 * EDGE + 'px';
    place(help, EDGE, pictureHeight + EDGE);
    var top = pictureHeight + EDGE + help.offsetHeight + EDGE;
    var key = Math.floor(Math.min(KEY_MAX, (height - top - EDGE - 2 * KEY_GAP) / 3,
                                  (width - 2 * EDGE - 2 * KEY_GAP) / 5));
    if (key < KEY_MIN) return false;
    var picture = showPicture(0, 0, width, pictureHeight, true);
    setKey(key);
    var padSide = 3 * key + 2 * KEY_GAP;
    var middle = top + (height - EDGE - top) / 2;
    place(pad, EDGE, Math.round(middle - padSide / 2));
    place(enter, width - EDGE - 1.5 * key, Math.round(middle - key / 2));
    // The report, when it comes, under the picture too.
    panel.style.top = picture.top + picture.height + EDGE + 'px';
    panel.style.maxHeight = height - (picture.top + picture.height) - 2 * EDGE + 'px';
    return true;
  }

  // Landscape with wide margins: the picture the window's height, the pad in
  // the left margin and Enter in the right. False when they do not fit.
  function layOutBeside(width, height) {
    var margin = (width - height * WIDTH / HEIGHT) / 2;
    var key = Math.floor(Math.min(KEY_MAX, (margin - 2 * EDGE - 2 * KEY_GAP) / 3,
                                  (height - 2 * EDGE - 2 * KEY_GAP) / 3));
    if (key < KEY_MIN) return false;
    root.dataset.layout = 'beside';
    var picture = showPicture(0, 0, width, height);
    setKey(key);
    var padSide = 3 * key + 2 * KEY_GAP;
    place(pad, Math.round((picture.left - padSide) / 2), Math.round((height - padSide) / 2));
    var right = picture.left + picture.width;
    place(enter, Math.round(right + (width - right - 1.5 * key) / 2), Math.round((height - key) / 2));
    return true;
  }

  // Otherwise (a phone on its side): the picture fills the height, and the
  // controls stand under the field: the arrows in two rows at the right,
  // past the clock, and Enter at the left, before the score, over the
  // status line's ends and the black around the picture. When even that
  // leaves the buttons too small, the picture shrinks to make room.
  function layOutOver(width, height) {
    root.dataset.layout = 'over';
    var picture = showPicture(0, 0, width, height);
    var roomUnder = function (p) { return height - EDGE - 2 * KEY_GAP - (p.top + FIELD_BOTTOM * p.scale); };
    var key = Math.floor(Math.min(KEY_MAX, (roomUnder(picture) - KEY_GAP) / 2));
    if (key < KEY_MIN) {
      key = KEY_MIN;
      var scale = (height - EDGE - 3 * KEY_GAP - 2 * key) / FIELD_BOTTOM;
      picture = showPicture(0, 0, width, Math.max(1, Math.floor(scale * HEIGHT)), true);
    }
    var padRight = width - EDGE;
    var clockEnd = picture.left + TEXT_RIGHT * picture.scale;
    key = Math.max(KEY_MIN, Math.min(key, Math.floor((padRight - clockEnd - 2 * KEY_GAP) / 3)));
    var scoreStart = picture.left + TEXT_LEFT * picture.scale;
    key = Math.max(KEY_MIN, Math.min(key, Math.floor((scoreStart - EDGE) / 1.5)));
    setKey(key);
    var rows = 2 * key + KEY_GAP;
    place(pad, padRight - (3 * key + 2 * KEY_GAP), height - EDGE - rows);
    place(enter, EDGE, height - EDGE - key);
  }

  function layOut() {
    var width = window.innerWidth;
    var height = window.innerHeight;
    panel.style.top = '';
    panel.style.maxHeight = '';
    if (!touchScreen()) {
      root.dataset.layout = 'desktop';
      showPicture(0, 0, width, height);
      return;
    }
    if (!(pictureOnTop.matches && layOutBelow(width, height)) && !layOutBeside(width, height)) layOutOver(width, height);
  }

  // Lays the page out and tells the program the canvas's size, once the
  // program is there (it reads Module.canvasDevice as it starts).
  function fit() {
    layOut();
    if (!window.Module) return;
    window.Module.canvasDevice = device;
    if (window.Module.kitCanvasResized) window.Module.kitCanvasResized(device);
  }

  function say(text) {
    message.textContent = text;
    panel.classList.add('shown');
  }

  function fail(text) {
    if (root.dataset.game === 'failed' || root.dataset.game === 'ended') return;
    root.dataset.game = 'failed';
    say(text);
  }

  var decoder = new TextDecoder();  // the game writes ASCII; UTF-8 covers it
  function write(fd, bytes) {
    if (fd !== 1) {
      console.warn(new TextDecoder().decode(bytes));
      return;
    }
    output.textContent += decoder.decode(bytes, {stream: true});
    panel.classList.add('shown');
  }

  // Another game takes a fresh press: a key or a finger already down when
  // the game ended (Enter held as the round ran out, and its auto-repeat),
  // or released after, must not press "Play again" and lose the report.
  var freshPress = false;
  window.addEventListener('keydown', function (event) { freshPress = !event.repeat; }, true);
  window.addEventListener('pointerdown', function () { freshPress = true; }, true);

  function ended() {
    root.dataset.game = 'ended';
    freshPress = false;
    say('The game has ended.');
    again.hidden = false;
    // The output's first line stays in view.
    again.focus({preventScroll: true});
    controllers.ended();
  }

  fit();
  window.addEventListener('resize', fit);
  // The window moved to a screen of another pixel density, with no resize.
  (function watchRatio() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      fit();
      watchRatio();
    }, {once: true});
  })();
  canvas.focus();
  again.addEventListener('click', function () { if (freshPress) location.reload(); });

  var missing = 'The game could not be loaded (a file is missing or damaged); reload the page to try again.';

  // The program's code, fetched and compiled here rather than by snake.js,
  // so that a missing or damaged file ends in the page's sentence and
  // nothing else.
  function instantiate(imports, done) {
    var fetched = location.protocol === 'file:' ? readFile('snake.wasm') : fetch('snake.wasm', {credentials: 'same-origin'});
    fetched.then(function (response) {
      if (!response.ok) throw new Error('snake.wasm: HTTP ' + response.status);
      // Compiled as it arrives where the server names its type.
      var type = response.headers.get('Content-Type') || '';
      if (WebAssembly.instantiateStreaming && type.indexOf('application/wasm') === 0) {
        return WebAssembly.instantiateStreaming(response, imports);
      }
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      // A valid module that is not this build's gets this far; snake.js then
      // finds nothing it needs in it and throws.
      done(result.instance, result.module);
    }).catch(function () {
      fail(missing);
    });
    return {};
  }

  // A page opened from a file has no fetch() for its neighbours; a browser
  // that lets it read them at all does so by XMLHttpRequest.
  function readFile(name) {
    return new Promise(function (resolve, reject) {
      var request = new XMLHttpRequest();
      request.open('GET', name);
      request.responseType = 'arraybuffer';
      request.onload = function () {
        if (request.response && request.response.byteLength) resolve(new Response(request.response));
        else reject(new Error(name + ': empty'));
      };
      request.onerror = function () { reject(new Error(name + ': unreadable')); };
      request.send();
    });
  }

  // A damaged snake.js throws as it is read, before it can start anything.
  window.addEventListener('error', function (event) {
    if (root.dataset.game !== 'loading' || !/\/snake\.js$/.test(event.filename || '')) return;
    event.preventDefault();
    fail(missing);
  });

  // Game controllers: the game reads them itself (the kit samples the
  // Gamepad API); the page says which buttons do what when one arrives,
  // and once the game has ended, A or Start plays another, as the button
  // does. A button still down from the game's last choice must come up first.
  // The pads are watched on every frame while the game has ended and some
  // pad is there, and not otherwise.
  var controllers = (function () {
    var help = document.getElementById('controller-help');
    var hideHelp = 0;
    var over = false;
    var watching = false;
    var wasDown = true;
    window.addEventListener('gamepadconnected', function () {
      if (over) {
        watch();
        return;
      }
      help.hidden = false;
      clearTimeout(hideHelp);
      hideHelp = setTimeout(function () { help.hidden = true; }, 8000);
    });
    // Whether some pad is there, and whether A or Start is down on one.
    function look() {
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      var seen = { any: false, choosing: false };
      for (var i = 0; i < pads.length; i++) {
        var pad = pads[i];
        if (!pad) continue;
        seen.any = true;
        if (pad.mapping !== 'standard') continue;
        if ((pad.buttons[0] && pad.buttons[0].pressed) || (pad.buttons[9] && pad.buttons[9].pressed)) seen.choosing = true;
      }
      return seen;
    }
    function watchForAnother() {
      var seen = look();
      if (seen.choosing && !wasDown) {
        location.reload();
        return;
      }
      wasDown = seen.choosing;
      watching = seen.any;
      // The next pad to connect starts the watch again; its first press
      // only wakes it.
      if (watching) requestAnimationFrame(watchForAnother);
      else wasDown = true;
    }
    function watch() {
      if (watching) return;
      watching = true;
      requestAnimationFrame(watchForAnother);
    }
    return {
      ended: function () {
        help.hidden = true;
        over = true;
        watch();
      },
    };
  })();

  // Read by snake.js, which the page loads last.
  window.Module = {
    canvas: canvas,
    canvasDevice: device,
    onPicture: function () {
      if (root.dataset.game !== 'loading') return;
      root.dataset.game = 'running';
      performance.mark('first-picture');
    },
    onOutput: write,
    onEnd: ended,
    onAbort: function () {
      fail(root.dataset.game === 'loading' ? missing : 'The game stopped on an error; reload the page to play again.');
    },
    instantiateWasm: instantiate,
  };

  // The program fills and copies memory with WebAssembly's bulk memory
  // instructions: a module of one memory.fill tells whether they are there.
  var bulkMemory = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0,
    5, 3, 1, 0, 1, 0x0a, 0x0d, 1, 0x0b, 0, 0x41, 0, 0x41, 0, 0x41, 0, 0xfc, 0x0b, 0, 0x0b]);
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run the game: it has no WebAssembly.');
  } else if (!WebAssembly.validate(bulkMemory)) {
    fail('This browser cannot run the game: its WebAssembly is too old.');
  } else {
    var script = document.createElement('script');
    script.src = 'snake.js';
    script.addEventListener('error', function () { fail(missing); });
    document.body.appendChild(script);
  }
})();
