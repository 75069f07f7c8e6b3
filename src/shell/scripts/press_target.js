// What a user's press hit: the absolute address of the link of the main
// document at the point (x, y) of the viewport, or without a point of the
// focused element, or null. Null too when what the press hit is a frame
// (the link is then the frame's, never the page's), or a closed shadow
// root's host that lies in no link. Open shadow roots are looked into. The
// backends run it at each press, in a script world of the application's own,
// so that the page's scripts cannot change the functions it calls.
(function (x, y) {
  const HTML = 'http://www.w3.org/1999/xhtml'
  const SVG = 'http://www.w3.org/2000/svg'
  const XLINK = 'http://www.w3.org/1999/xlink'
  // Compared by local name and namespace: an XHTML document's elements have
  // lower-case tag names, an HTML document's upper-case ones.
  const frameNames = ['iframe', 'frame', 'object', 'embed']
  const atPoint = x !== null && y !== null

  function hit () {
    let element = atPoint ? document.elementFromPoint(x, y) : document.activeElement
    while (element && element.shadowRoot) {
      const root = element.shadowRoot
      const inner = atPoint ? root.elementFromPoint(x, y) : root.activeElement
      if (!inner || inner === element) break
      element = inner
    }
    return element
  }

  function isFrame (element) {
    return element.namespaceURI === HTML && frameNames.indexOf(element.localName) !== -1
  }

  // The address a link element goes to, or null for an element that is no link.
  function linkAddress (element) {
    if (element.namespaceURI === HTML && (element.localName === 'a' || element.localName === 'area')) {
      // As the engine resolves it when the link is followed.
      return element.hasAttribute('href') ? element.href : null
    }
    if (element.namespaceURI === SVG && element.localName === 'a') {
      const href = element.getAttribute('href') ?? element.getAttributeNS(XLINK, 'href')
      return href === null ? null : new URL(href, element.baseURI).href
    }
    return null
  }

  // The element and its ancestors, out through the shadow roots it lies in.
  function parentOf (node) {
    const parent = node.parentNode
    return parent && parent.nodeType === 11 && parent.host ? parent.host : parent
  }

  try {
    const element = hit()
    if (!element || element.nodeType !== 1 || isFrame(element)) return null
    for (let node = element; node && node.nodeType === 1; node = parentOf(node)) {
      const address = linkAddress(node)
      if (address !== null) return address
    }
    return null
  } catch (error) {
    // An address that does not parse goes nowhere.
    return null
  }
})
