// Posts once per document when an editable field takes the focus: a text
// area, a text or search field, or editable content (also a document in
// design mode). Run at document start in every frame by a backend that
// loads its spell-checking dictionaries at the first such focus, in a script
// world of the application's own, so that the page's scripts see neither
// this script nor its message handler. Listened for in the capture phase on
// the window, so that no handler of the page stops it first.
(function () {
  var posted = false;
  addEventListener("focusin", function (event) {
    var target = event.target;
    if (posted || !target) return;
    var name = target.localName;
    var editable = target.isContentEditable || name === "textarea" ||
        (name === "input" && (target.type === "text" || target.type === "search")) ||
        (target.ownerDocument && target.ownerDocument.designMode === "on");
    if (!editable) return;
    posted = true;
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (handlers && handlers.__WIRE_EditableFocusHandler__) handlers.__WIRE_EditableFocusHandler__.postMessage(0);
  }, true);
})();
