// Where a user's press landed: true when the point (x, y) of the viewport,
// or without a point the focused element, lies inside a child frame of the
// page. Run by a backend whose engine does not name a navigation's frame, in
// a script world of the application's own, so that the page's scripts cannot
// change what it sees. Open shadow roots are looked into.
(function (x, y) {
  const frameTags = ['IFRAME', 'FRAME', 'OBJECT', 'EMBED']
  const atPoint = x !== null && y !== null
  let element = atPoint ? document.elementFromPoint(x, y) : document.activeElement
  while (element && element.shadowRoot) {
    const inner = atPoint ? element.shadowRoot.elementFromPoint(x, y) : element.shadowRoot.activeElement
    if (!inner || inner === element) break
    element = inner
  }
  return !!element && frameTags.indexOf(element.tagName) !== -1
})
