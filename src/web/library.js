// C library calls a page cannot make, answered as failures the desktop code already handles.
mergeInto(LibraryManager.library, {
  // No processes in a page (the web device opens addresses with window.open instead).
  posix_spawnp: function () { return {{{ cDefine('ENOSYS') }}}; },
});
