// The game's side of the bridge to its hosting page (game/Voltrik/External). The page offers its
// operations as Module.voltrikPage = { fullscreen(), isMobile(), showPopup(msg, type) }; any it
// leaves out (or a page without the object) makes the call do nothing and answer false.
mergeInto(LibraryManager.library, {
  $voltrikPageOperation: function (name) {
    var page = Module['voltrikPage'];
    return page && typeof page[name] === 'function' ? page[name].bind(page) : null;
  },
  voltrik_external_has_page: function () {
    var page = Module['voltrikPage'];
    return page && typeof page === 'object' ? 1 : 0;
  },
  voltrik_external_fullscreen__deps: ['$voltrikPageOperation'],
  voltrik_external_fullscreen: function () {
    var op = voltrikPageOperation('fullscreen');
    if (op) op();
  },
  voltrik_external_is_mobile__deps: ['$voltrikPageOperation'],
  voltrik_external_is_mobile: function () {
    var op = voltrikPageOperation('isMobile');
    return op && op() ? 1 : 0;
  },
  voltrik_external_show_popup__deps: ['$voltrikPageOperation'],
  voltrik_external_show_popup: function (msg, type) {
    var op = voltrikPageOperation('showPopup');
    if (op) op(UTF8ToString(msg), UTF8ToString(type));
  },
});
