// The page's side of the game: arguments from the address, the writable
// folder on IndexedDB, and the copy of saved files back to it.
//
//   ?autoplay=S   the bot plays S seconds, then the summary line is printed
//   ?lang=xx      the game's language (en, th, vi, in; another is left out)
//   ?seed=N       a fixed seed
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var query = new URLSearchParams(location.search);
  // The canvas follows the browser window; the game letterboxes its design
  // inside it (a phone held sideways too).
  var args = ['--resources', '/res', '--data-dir', '/data', '--keep-aspect'];
  var autoplay = query.get('autoplay');
  if (autoplay !== null && /^[0-9]+(\.[0-9]+)?$/.test(autoplay)) {
    args.push('--autoplay', '--seconds', autoplay);
  }
  var lang = query.get('lang');
  if (lang !== null && /^(en|th|vi|in|id)$/.test(lang)) args.push('--lang', lang);
  var seed = query.get('seed');
  if (seed !== null && /^[0-9]+$/.test(seed)) args.push('--seed', seed);
  Module.arguments = args;

  // Saved files: read from IndexedDB before the game starts ...
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('fish-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('fishgame: reading saved data failed: ' + err);
      removeRunDependency('fish-data');
    });
  });

  // ... and written back after each save that landed. One copy at a time;
  // a save during a copy asks for one more.
  var syncing = false;
  var again = false;
  Module.fishSaved = 0;
  Module.fishPersist = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('fishgame: saving to IndexedDB failed: ' + err);
      else Module.fishSaved++;
      if (again) {
        again = false;
        Module.fishPersist();
      }
    });
  };
  Module.fishIdle = function () {
    return !syncing && !again;
  };
})();
