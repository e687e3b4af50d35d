// The page around the game: fits the canvas to the window, loads the
// program, shows what it writes to standard output, says when it has ended
// and offers another game, and says in one sentence when it cannot load.
// The state is in <html data-game>: loading, running, ended or failed.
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

  // The whole window, the aspect kept, on whole device pixels so that a
  // 1:1 fit is exactly 1:1. Enlarged, each pixel is a sharp block (nearest);
  // reduced, the picture is smoothed, so that one-pixel lines and the thin
  // strokes of the texts fade a little instead of dropping out.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.min(window.innerWidth / WIDTH, window.innerHeight / HEIGHT);
    var width = Math.max(1, Math.round(WIDTH * scale * ratio));
    var height = Math.max(1, Math.round(HEIGHT * scale * ratio));
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    canvas.style.left = Math.floor((window.innerWidth * ratio - width) / 2) / ratio + 'px';
    canvas.style.top = Math.floor((window.innerHeight * ratio - height) / 2) / ratio + 'px';
    canvas.style.imageRendering = width >= WIDTH ? 'pixelated' : 'auto';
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

  function ended() {
    root.dataset.game = 'ended';
    say('The game has ended.');
    again.hidden = false;
    again.focus();
    controllers.ended();
  }

  fit();
  window.addEventListener('resize', fit);
  canvas.focus();
  again.addEventListener('click', function () { location.reload(); });

  var missing = 'The game could not be loaded (a file is missing or damaged); reload the page to try again.';
  window.snakeMissing = function () { fail(missing); };
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run the game: it has no WebAssembly.');
  }

  // Game controllers: the game reads them itself (the kit samples the
  // Gamepad API); the page says which buttons do what when one arrives,
  // and once the game has ended, A or Start plays another, as the button
  // does. A button still down from the game's last choice must come up first.
  var controllers = (function () {
    var help = document.getElementById('controller-help');
    var hideHelp = 0;
    window.addEventListener('gamepadconnected', function () {
      if (root.dataset.game === 'ended' || root.dataset.game === 'failed') return;
      help.hidden = false;
      clearTimeout(hideHelp);
      hideHelp = setTimeout(function () { help.hidden = true; }, 8000);
    });
    function choosing() {
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (var i = 0; i < pads.length; i++) {
        var pad = pads[i];
        if (!pad || pad.mapping !== 'standard') continue;
        if ((pad.buttons[0] && pad.buttons[0].pressed) || (pad.buttons[9] && pad.buttons[9].pressed)) return true;
      }
      return false;
    }
    var wasDown = true;
    function watchForAnother() {
      var down = choosing();
      if (down && !wasDown) {
        location.reload();
        return;
      }
      wasDown = down;
      requestAnimationFrame(watchForAnother);
    }
    return {
      ended: function () {
        help.hidden = true;
        requestAnimationFrame(watchForAnother);
      },
    };
  })();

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
