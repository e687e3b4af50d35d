// Installs the page's service worker (sw.js), which keeps this build's files
// so that the game plays with no network once visited. Where there is none
// (a page opened from a file, a browser that refuses it) the page plays as it
// would without: nothing is said, nothing is missing.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  // After the page's own loading, which it must not slow down.
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  });
})();
