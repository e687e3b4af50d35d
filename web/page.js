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
    canvas.style.margin = '0';  // page.css centred it until now
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    canvas.style.left = Math.floor((window.innerWidth * ratio - width) / 2) / ratio + 'px';
    canvas.style.top = Math.floor((window.innerHeight * ratio - height) / 2) / ratio + 'px';
    canvas.style.imageRendering = width >= WIDTH ? 'pixelated' : 'auto';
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

  function ended() {
    root.dataset.game = 'ended';
    say('The game has ended.');
    again.hidden = false;
    again.focus();
  }

  fit();
  window.addEventListener('resize', fit);
  canvas.focus();
  again.addEventListener('click', function () { location.reload(); });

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
      done(result.instance, result.module);
    }, function () {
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

  // Read by snake.js, which the page loads last.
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
    instantiateWasm: instantiate,
  };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run the game: it has no WebAssembly.');
  } else {
    var script = document.createElement('script');
    script.src = 'snake.js';
    script.addEventListener('error', function () { fail(missing); });
    document.body.appendChild(script);
  }
})();
