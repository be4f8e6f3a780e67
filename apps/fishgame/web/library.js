// Runtime helpers that SDL's audio and timers call from their inline
// JavaScript, pulled into the page through this one dependency list.
mergeInto(LibraryManager.library, {
  fish_web_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  fish_web_runtime: function () {},
});
