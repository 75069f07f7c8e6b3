// The back or forward mouse button: a synthetic mouse event on the element
// under the pointer and, when the mouse-up's default was not prevented, a
// step back or forward in history. The engine derives x, layerX, pageX (and
// y, ...) from the event's own state; they are set on the event so that each
// equals the click point.
(function () {
  var x = __RAW_x__, y = __RAW_y__;
  var event = new MouseEvent(__TEMPLATE_type__, {
    button: __RAW_button__,
    buttons: __RAW_buttons__,
    clientX: x, clientY: y,
    screenX: window.screenX + x, screenY: window.screenY + y,
    detail: __RAW_detail__,
    view: window, bubbles: true, cancelable: true, composed: true,
    ctrlKey: __RAW_ctrlKey__, metaKey: __RAW_metaKey__, shiftKey: __RAW_shiftKey__, altKey: __RAW_altKey__
  });
  ["x", "layerX", "pageX"].forEach(function (name) {
    Object.defineProperty(event, name, { value: x });
  });
  ["y", "layerY", "pageY"].forEach(function (name) {
    Object.defineProperty(event, name, { value: y });
  });
  event.cancelBubble = false;
  var target = document.elementFromPoint(x, y) || document;
  target.dispatchEvent(event);
  if (!event.defaultPrevented && event.type === "mouseup") {
    window.history.__RAW_history__();
  }
})();
