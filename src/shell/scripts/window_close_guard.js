// An engine marks a document closed once the page calls window.close() on a
// window it may close, even when nothing closes the view: its storage then
// reads as absent. The call is replaced before any page script runs, so it
// does nothing and leaves the document intact.
Object.defineProperty(window, 'close', {value: function close() {}, writable: true, enumerable: true, configurable: true});
