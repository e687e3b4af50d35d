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

  function place(element, left, top) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
  }

  // The picture as large as fits in the box (left, top, width, height), its
  // aspect kept, centred (or at the box's top), on whole device pixels so that a 1:1 fit is
  // exactly 1:1. Enlarged, each pixel is a sharp block (nearest); reduced,
  // the picture is smoothed, so that one-pixel lines and the thin strokes of
  // the texts fade a little instead of dropping out. Returns the picture's
  // box in CSS pixels.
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
    canvas.style.width = box.width + 'px';
    canvas.style.height = box.height + 'px';
    place(canvas, box.left, box.top);
    canvas.style.imageRendering = width >= WIDTH ? 'pixelated' : 'auto';
    return box;
  }

  function setKey(key) {
    pad.style.setProperty('--key', key + 'px');
    enter.style.setProperty('--key', key + 'px');
  }

  // Portrait, or a screen with room under the picture: the picture across
  // the top, the help under it, then the pad on the left and Enter on the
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

  function fit() {
    var width = window.innerWidth;
    var height = window.innerHeight;
    panel.style.top = '';
    panel.style.maxHeight = '';
    if (!touchScreen()) {
      root.dataset.layout = 'desktop';
      showPicture(0, 0, width, height);
      return;
    }
    if (!layOutBelow(width, height) && !layOutBeside(width, height)) layOutOver(width, height);
  }

  function say(text) {
    message.textContent = text;
    panel.hidden = false;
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
    output.hidden = false;
    panel.hidden = false;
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
  }

  fit();
  window.addEventListener('resize', fit);
  canvas.focus();
  again.addEventListener('click', function () { if (freshPress) location.reload(); });

  var missing = 'The game could not be loaded (a file is missing or damaged); reload the page to try again.';
  window.snakeMissing = function () { fail(missing); };
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run the game: it has no WebAssembly.');
  }

  // Read by snake.js, which the page loads next.
  window.Module = {
    canvas: canvas,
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
  };
})();
