// The page's start-up: the command line from the address (a few known switches only), the
// lasting storage (IndexedDB under /persist, read before main runs and written back after the
// game saves and when the page is hidden), sound unlocked on the first touch or key and held
// while the page is hidden, and the frame figures the browser test reads.
(function () {
  var params = new URLSearchParams(window.location.search);
  var args = [];
  if (params.has('showcase')) args.push('--showcase');
  if (params.has('offline')) args.push('--offline');
  var panel = params.get('panel');
  if (panel !== null && /^[a-z]{1,16}$/.test(panel)) args.push('--open-panel', panel);
  var seed = params.get('seed');
  if (seed !== null && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);
  var level = params.get('level');
  if (level !== null && /^[1-9][0-9]{0,5}$/.test(level)) args.push('--level', level);
  var endMatch = params.get('end-match');
  if (endMatch === 'win' || endMatch === 'lose') args.push('--end-match', endMatch);
  if (params.has('autoplay')) args.push('--autoplay');
  var lang = params.get('lang');
  if (lang !== null && /^[A-Za-z]{2}$/.test(lang)) args.push('--lang', lang.toUpperCase());
  Module['arguments'] = args;
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/persist/data';
  ENV['XDG_CONFIG_HOME'] = '/persist/config';
  ENV['XDG_STATE_HOME'] = '/tmp/state';
  ENV['PELLIWICK_ASSETS'] = '/assets';
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('pw-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('[web] saved progress could not be read (' + err + '); starting afresh');
    ['/persist/data', '/persist/data/pelliwick', '/persist/config', '/persist/config/pelliwick'].forEach(function (dir) {
      try { FS.mkdir(dir); } catch (e) { /* already there */ }
    });
    removeRunDependency('pw-storage');
  });
});

// One tab holds the save: the first tab takes the browser's lock on it for as long as it lives;
// a tab opened while it is held shows the saved progress, says the game is open elsewhere, and
// never copies its own files over the holder's.
Module['preRun'].push(function () {
  Module['pwSaveElsewhere'] = false;
  if (!(navigator.locks && navigator.locks.request)) return;
  var waiting = true;
  function answered() { if (waiting) { waiting = false; removeRunDependency('pw-save-lock'); } }
  addRunDependency('pw-save-lock');
  navigator.locks.request('pelliwick-save', { ifAvailable: true }, function (lock) {
    Module['pwSaveElsewhere'] = !lock;
    if (!lock) console.warn('[web] the game is open in another tab; this tab does not save');
    answered();
    return lock ? new Promise(function () {}) : null;
  }).catch(function (err) {
    console.warn('[web] the save lock could not be asked for (' + err + '); this tab saves');
    answered();
  });
});

(function () {
  var syncing = false, again = false;
  Module['pwRequestSync'] = function () {
    if (Module['pwSaveElsewhere']) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('[web] progress could not be stored in the browser (' + err + ')');
      if (again) { again = false; Module['pwRequestSync'](); }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['pwRequestSync']();
  });
  window.addEventListener('pagehide', function () { Module['pwRequestSync'](); });

  // The sound starts with the first touch or key (browsers hold it until then), stops while
  // the page is hidden and comes back when it is shown again.
  var soundUnlocked = false;
  function audioContext() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }
  function unlockSound() {
    var context = audioContext();
    if (!context) return;
    soundUnlocked = true;
    if (context.state === 'suspended' && document.visibilityState !== 'hidden') context.resume();
  }
  document.addEventListener('visibilitychange', function () {
    var context = audioContext();
    if (!context) return;
    if (document.visibilityState === 'hidden') {
      if (context.state === 'running') context.suspend();
    } else if (soundUnlocked && context.state === 'suspended') {
      context.resume();
    }
  });
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
    window.addEventListener(name, unlockSound, true);
  });

  var stats = { frames: 0, firstFrameMs: 0, steps: [], stamps: [] };
  Module['pwFrameDrawn'] = function (stepMs) {
    var now = performance.now();
    if (stats.frames++ === 0) stats.firstFrameMs = now;
    stats.steps.push(stepMs);
    stats.stamps.push(now);
    if (stats.steps.length > 600) { stats.steps.shift(); stats.stamps.shift(); }
  };
  // Frames drawn, when the first one was, and over the last frames (up to 600): the mean time
  // the game's step took and the mean time between frames.
  Module['pwStats'] = function () {
    var n = stats.steps.length, sum = 0;
    for (var i = 0; i < n; ++i) sum += stats.steps[i];
    var span = n > 1 ? (stats.stamps[n - 1] - stats.stamps[0]) / (n - 1) : 0;
    return { frames: stats.frames, firstFrameMs: stats.firstFrameMs, meanStepMs: n ? sum / n : 0, meanIntervalMs: span };
  };
  Module['pwResetStats'] = function () { stats.steps = []; stats.stamps = []; };
})();

// The finger on the game's stick, for the browser test: whether one holds it now, and the
// farthest lean (0..1) since the last reset.
(function () {
  var finger = { held: false, farthest: 0 };
  Module['pwFingerSteers'] = function (held, x, y) {
    finger.held = held !== 0;
    if (finger.held) finger.farthest = Math.max(finger.farthest, Math.sqrt(x * x + y * y));
  };
  Module['pwFinger'] = function () { return { held: finger.held, farthest: finger.farthest }; };
  Module['pwResetFinger'] = function () { finger.farthest = 0; };
})();

// The page's safe-area insets in CSS pixels ("top" or "bottom"), read from a hidden probe
// padded by env(safe-area-inset-*).
Module['pwSafeInset'] = function (side) {
  var probe = Module['pwInsetProbe'];
  if (!probe) {
    probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
      'padding-top:env(safe-area-inset-top,0px);padding-bottom:env(safe-area-inset-bottom,0px)';
    document.body.appendChild(probe);
    Module['pwInsetProbe'] = probe;
  }
  var style = window.getComputedStyle(probe);
  return parseFloat(side === 'top' ? style.paddingTop : style.paddingBottom) || 0;
};
// Fonts the page fetches only when a text needs them (the CJK faces): each file once, written
// into the assets where the game opens it, then counted so the game draws its texts again.
// A failed fetch (no network) is tried again when the network comes back.
(function () {
  var asked = {};
  Module['pwFontsArrived'] = 0;
  Module['pwFetchFont'] = function (name) {
    if (!/^[A-Za-z0-9.-]{1,64}$/.test(name) || asked[name]) return;
    asked[name] = true;
    fetch('fonts/' + name).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.writeFile('/assets/fonts/' + name, new Uint8Array(bytes));
      Module['pwFontsArrived']++;
    }).catch(function (err) {
      console.warn('[web] the font ' + name + ' could not be fetched (' + err + '); its texts wait for the network');
      delete asked[name];
      window.addEventListener('online', function () { Module['pwFetchFont'](name); }, { once: true });
    });
  };
})();

// The service worker that lets the page start from the browser's cache (sw.js). Registered
// once the game runs, so its download of the build never competes with the game's own.
Module['postRun'] = Module['postRun'] || [];
Module['postRun'].push(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').then(function () {
    console.log('[web] the game is kept for starting without network');
  }).catch(function (err) {
    console.warn('[web] the game cannot be kept for starting without network (' + err + ')');
  });
});
