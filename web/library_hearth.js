// JavaScript the page's program links: SDL2, built from its own sources rather than as an
// emscripten port, calls two of emscripten's library functions that nothing else pulls in.
mergeInto(LibraryManager.library, {
  hearth_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  hearth_link_sdl_helpers: function() {},
});
