// The JavaScript half of the browser's backend (web_backend.cpp): the
// canvas, touches, the page's visibility, the program's standard output and
// its end. The page (web/page.js) gives the Module its canvas and its hooks:
// onPicture(), onOutput(fd, bytes) and onEnd(status), and the canvas's size
// in device pixels, Module.canvasDevice [width, height], which it keeps up
// to date, calling Module.kitCanvasResized(size) once the program has it.
// Its on-screen buttons are the elements with a data-key attribute naming
// their key.
mergeInto(LibraryManager.library, {
  kit_web_open__sig: 'iiii',
  kit_web_open: function(width, height, title) {
    var canvas = Module['canvas'];
    // Desynchronized: the canvas's pixels go to the screen without a round
    // through the page's own compositing, several times less work on the
    // page's thread in every frame.
    var context = canvas && canvas.getContext && canvas.getContext('2d', {alpha: false, desynchronized: true});
    if (!context) return 0;
    Module.kitContext = context;
    Module['kitCanvasResized'] = function(size) { _kit_web_canvas_resized(size[0], size[1]); };
    document.title = UTF8ToString(title);
    // A page that lays nothing out shows the picture 1:1.
    var device = Module['canvasDevice'] || [width, height];
    return (device[0] & 0xFFFF) | (device[1] << 16);
  },

  kit_web_size_canvas__sig: 'vii',
  kit_web_size_canvas: function(width, height) {
    var canvas = Module['canvas'];
    var context = Module.kitContext;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
  },

  // Puts the changed areas of the canvas's pixels on it: rects holds x, y,
  // width and height of each. The pixels are read in place from the
  // program's memory; only the areas are copied.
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

  // Touches anywhere on the page, the canvas's black margins and the
  // on-screen buttons included. A finger that goes down on a button holds
  // its key until it lifts, and slides from button to button as a thumb on
  // a pad does; any other touch is a gesture, a swipe or a tap, judged when
  // it ends (web_backend.cpp). The listeners are registered as cancelable and
  // cancel every touch: no scrolling, pull-to-refresh, zoom, selection or
  // mouse clicks made up from it.
  $kitTouch: {
    keys: {Enter: 0x0D, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28},
    // Pressed once however long the finger stays: a tap chooses once, as a
    // tap on the picture does. The arrows hold, to move the pointer on.
    once: {Enter: true},
    held: {},         // touch identifier -> the button it holds, or null between buttons
    gesture: null,    // the touch that counts as a gesture: {id, x, y}
    mouseButton: null,
    listeners: null,

    buttonOf: function(element) {
      var button = element && element.closest ? element.closest('[data-key]') : null;
      return button && kitTouch.keys[button.dataset.key] !== undefined ? button : null;
    },
    press: function(button) {
      button.classList.add('held');
      var key = kitTouch.keys[button.dataset.key];
      _kit_web_touch_press(key);
      if (kitTouch.once[button.dataset.key]) _kit_web_touch_lift(key);
    },
    lift: function(button) {
      if (!button) return;
      if (!kitTouch.once[button.dataset.key]) _kit_web_touch_lift(kitTouch.keys[button.dataset.key]);
      // Another finger may still be on it.
      for (var id in kitTouch.held) if (kitTouch.held[id] === button) return;
      if (kitTouch.mouseButton !== button) button.classList.remove('held');
    },
    slide: function(id, button) {
      var before = kitTouch.held[id] || null;
      if (before === button) return;
      kitTouch.held[id] = button;
      kitTouch.lift(before);
      if (button) kitTouch.press(button);
    },

    // The page's pause button (#pause): pauses, and resumes, as it is touched.
    isPause: function(element) {
      return !!(element && element.closest && element.closest('#pause'));
    },
    start: function(event) {
      for (var i = 0; i < event.changedTouches.length; i++) {
        var t = event.changedTouches[i];
        var button = kitTouch.buttonOf(t.target);
        if (kitTouch.isPause(t.target)) _kit_web_pause_button();
        else if (button) kitTouch.slide(t.identifier, button);
        else if (!kitTouch.gesture) kitTouch.gesture = {id: t.identifier, x: t.clientX, y: t.clientY};
      }
      if (event.cancelable) event.preventDefault();
    },
    move: function(event) {
      for (var i = 0; i < event.changedTouches.length; i++) {
        var t = event.changedTouches[i];
        if (t.identifier in kitTouch.held)
          kitTouch.slide(t.identifier, kitTouch.buttonOf(document.elementFromPoint(t.clientX, t.clientY)));
      }
      if (event.cancelable) event.preventDefault();
    },
    end: function(event) {
      for (var i = 0; i < event.changedTouches.length; i++) {
        var t = event.changedTouches[i];
        if (t.identifier in kitTouch.held) {
          kitTouch.slide(t.identifier, null);
          delete kitTouch.held[t.identifier];
        } else if (kitTouch.gesture && kitTouch.gesture.id === t.identifier) {
          var from = kitTouch.gesture;
          kitTouch.gesture = null;
          if (event.type === 'touchend') _kit_web_touch_gesture(t.clientX - from.x, t.clientY - from.y);
        }
      }
      if (event.cancelable) event.preventDefault();
    },
    // A mouse on a touch screen's buttons: held while its button is down.
    mouseDown: function(event) {
      if (event.button === 0 && kitTouch.isPause(event.target)) {
        _kit_web_pause_button();
        event.preventDefault();
        return;
      }
      var button = event.button === 0 ? kitTouch.buttonOf(event.target) : null;
      if (!button || kitTouch.mouseButton) return;
      kitTouch.mouseButton = button;
      kitTouch.press(button);
      event.preventDefault();
    },
    mouseUp: function(event) {
      var button = kitTouch.mouseButton;
      if (!button || event.button !== 0) return;
      kitTouch.mouseButton = null;
      kitTouch.lift(button);
    },
    // No finger is on any button any more: the page lost the focus, and
    // lifts from now on happen elsewhere (the backend lets the keys go).
    forget: function() {
      for (var id in kitTouch.held) if (kitTouch.held[id]) kitTouch.held[id].classList.remove('held');
      if (kitTouch.mouseButton) kitTouch.mouseButton.classList.remove('held');
      kitTouch.held = {};
      kitTouch.gesture = null;
      kitTouch.mouseButton = null;
    },
  },

  kit_web_listen_to_touches__deps: ['$kitTouch'],
  kit_web_listen_to_touches__sig: 'vi',
  kit_web_listen_to_touches: function(on) {
    if (!kitTouch.listeners) {
      kitTouch.listeners = [
        ['touchstart', kitTouch.start], ['touchmove', kitTouch.move], ['touchend', kitTouch.end],
        ['touchcancel', kitTouch.end], ['mousedown', kitTouch.mouseDown], ['mouseup', kitTouch.mouseUp],
      ];
    }
    var options = {capture: true, passive: false};
    kitTouch.listeners.forEach(function(listener) {
      if (on) document.addEventListener(listener[0], listener[1], options);
      else document.removeEventListener(listener[0], listener[1], options);
    });
    if (on) {
      window.addEventListener('blur', kitTouch.forget);
      return;
    }
    window.removeEventListener('blur', kitTouch.forget);
    kitTouch.forget();
  },

  // A pad announced by the browser: the kit samples the pads while any is
  // there (web_gamepads.cpp).
  $kitGamepads: {
    connected: function() { _kit_web_gamepad_connected(); },
  },
  kit_web_listen_for_gamepads__deps: ['$kitGamepads'],
  kit_web_listen_for_gamepads__sig: 'vi',
  kit_web_listen_for_gamepads: function(on) {
    if (on) window.addEventListener('gamepadconnected', kitGamepads.connected);
    else window.removeEventListener('gamepadconnected', kitGamepads.connected);
  },

  // Called at the end of every delay: while the page is hidden, the program
  // sleeps here until it shows again.
  kit_web_wait_while_hidden__sig: 'v',
  kit_web_wait_while_hidden: function() {
    // Coming back from the sleep, the call is made again and must reach
    // handleSleep, which ends the sleep, whatever the page is now.
    if (!document.hidden && Asyncify.state === Asyncify.State.Normal) return;
    return Asyncify.handleSleep(function(wakeUp) {
      function shown() {
        if (document.hidden) return;
        document.removeEventListener('visibilitychange', shown);
        wakeUp();
      }
      document.addEventListener('visibilitychange', shown);
    });
  },

  // The pause (web_backend.cpp): the page shows it in <html data-paused>,
  // which turns its pause button into a resume button, and the program
  // sleeps in kit_web_wait_while_paused until kit_web_wake_from_pause.
  $kitPause: {wake: null},
  kit_web_show_paused__sig: 'vi',
  kit_web_show_paused: function(on) {
    if (on) document.documentElement.dataset.paused = '';
    else delete document.documentElement.dataset.paused;
  },
  kit_web_wait_while_paused__deps: ['$kitPause'],
  kit_web_wait_while_paused__sig: 'v',
  kit_web_wait_while_paused: function() {
    return Asyncify.handleSleep(function(wakeUp) { kitPause.wake = wakeUp; });
  },
  kit_web_wake_from_pause__deps: ['$kitPause'],
  kit_web_wake_from_pause__sig: 'v',
  kit_web_wake_from_pause: function() {
    // Woken from an event handler, which runs in the program: the sleep
    // ends once that has returned.
    var wake = kitPause.wake;
    kitPause.wake = null;
    if (wake) setTimeout(wake, 0);
  },
  kit_web_touch_screen__sig: 'i',
  kit_web_touch_screen: function() {
    return navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches ? 1 : 0;
  },

  // Called at the end of every delay with when it began (performance.now())
  // and the milliseconds it was asked for: the benchmark and the tests see
  // the game's pace by setting Module.onDelay(began, ended, ms).
  kit_web_delay_ended__sig: 'vdi',
  kit_web_delay_ended: function(began, ms) {
    if (Module['onDelay']) Module['onDelay'](began, performance.now(), ms);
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
