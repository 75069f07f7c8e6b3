// The script a backend runs at each press to find the link of the main
// document it hit, as the web view's configuration carries it.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import vm from 'node:vm'

import { renderedScripts } from './harness.mjs'

const HTML = 'http://www.w3.org/1999/xhtml'
const SVG = 'http://www.w3.org/2000/svg'
const XLINK = 'http://www.w3.org/1999/xlink'
const BASE = 'https://localhost:8443/course/7'

// An element as the script sees it: its namespace, local name, attributes
// (an HTML link's href as the engine resolves it), parent and shadow root.
function element (localName, { ns = HTML, attributes = {}, xlink = {}, children = [], shadowRoot = null } = {}) {
  const made = {
    nodeType: 1,
    namespaceURI: ns,
    localName,
    tagName: ns === HTML ? localName.toUpperCase() : localName,
    baseURI: BASE,
    parentNode: null,
    shadowRoot,
    hasAttribute: (name) => name in attributes,
    getAttribute: (name) => (name in attributes ? attributes[name] : null),
    getAttributeNS: (space, name) => (space === XLINK && name in xlink ? xlink[name] : null)
  }
  if (ns === HTML && 'href' in attributes) made.href = new URL(attributes.href, BASE).href
  for (const child of children) child.parentNode = made
  return made
}

// A shadow root of `host` holding `children`, answering with `atPoint` and `focused`.
function shadow (host, children, { atPoint = null, focused = null } = {}) {
  const root = { nodeType: 11, host, parentNode: null, elementFromPoint: () => atPoint, activeElement: focused }
  for (const child of children) child.parentNode = root
  host.shadowRoot = root
  return root
}

function pressTarget ({ atPoint = null, focused = null }, x, y) {
  const asked = []
  const context = vm.createContext({
    URL,
    document: {
      elementFromPoint: (px, py) => {
        asked.push([px, py])
        return atPoint
      },
      activeElement: focused
    }
  })
  const find = vm.runInContext(renderedScripts().pressTarget, context)
  return { link: find(x, y), asked }
}

test('a press on a link of the page, on plain text, or on a frame', () => {
  const inLink = element('span')
  element('a', { attributes: { href: 'mailto:teacher@example.org' }, children: [inLink] })
  const svgText = element('text', { ns: SVG })
  element('a', { ns: SVG, attributes: { href: '/handout.pdf' }, children: [svgText] })
  const xlinkText = element('text', { ns: SVG })
  element('a', { ns: SVG, xlink: { href: 'mailto:office@example.org' }, children: [xlinkText] })
  const frameInLink = element('iframe')
  element('a', { attributes: { href: 'mailto:teacher@example.org' }, children: [frameInLink] })
  const cases = [
    ['a mail link', element('a', { attributes: { href: 'mailto:teacher@example.org' } }), 'mailto:teacher@example.org'],
    ['a relative link', element('a', { attributes: { href: 'files/a.zip' } }), 'https://localhost:8443/course/files/a.zip'],
    ['text inside a link', inLink, 'mailto:teacher@example.org'],
    ['an image map area', element('area', { attributes: { href: 'tel:+441234' } }), 'tel:+441234'],
    ['an SVG link', svgText, 'https://localhost:8443/handout.pdf'],
    ['an SVG link by xlink:href', xlinkText, 'mailto:office@example.org'],
    ['an anchor without href', element('a'), null],
    ['plain text', element('p'), null],
    ['nothing', null, null],
    ['an iframe', element('iframe'), null],
    ['a frame', element('frame'), null],
    ['an object', element('object'), null],
    ['an embed', element('embed'), null],
    ['a frame inside a link: the frame is what was hit', frameInLink, null],
    // An XHTML document's elements: lower-case names, the same namespace.
    ['an XHTML iframe', Object.assign(element('iframe'), { tagName: 'iframe' }), null],
    ['an XHTML link', Object.assign(element('a', { attributes: { href: 'mailto:x@example.org' } }), { tagName: 'a' }),
      'mailto:x@example.org'],
    // An "a" of another namespace is no link.
    ['a foreign a', element('a', { ns: 'urn:example', attributes: { href: 'mailto:x@example.org' } }), null]
  ]
  for (const [what, atPoint, expected] of cases) {
    const { link, asked } = pressTarget({ atPoint }, 12.5, 40)
    assert.equal(link, expected, what)
    assert.deepEqual(asked, [[12.5, 40]], what)
  }
})

test('shadow roots: open ones are looked into, a closed one is its host', () => {
  // A link inside an open shadow root.
  const host = element('lms-card')
  const link = element('a', { attributes: { href: 'mailto:teacher@example.org' } })
  shadow(host, [link], { atPoint: link })
  assert.equal(pressTarget({ atPoint: host }, 1, 2).link, 'mailto:teacher@example.org')
  // A frame inside an open shadow root.
  const frameHost = element('lms-embed')
  const frame = element('iframe')
  shadow(frameHost, [frame], { atPoint: frame })
  assert.equal(pressTarget({ atPoint: frameHost }, 1, 2).link, null)
  // A closed shadow root (no shadowRoot seen) with a frame in it: its host,
  // which is in no link.
  assert.equal(pressTarget({ atPoint: element('lms-closed') }, 1, 2).link, null)
  // Out through an open shadow root to a link around its host.
  const outer = element('a', { attributes: { href: 'mailto:office@example.org' } })
  const wrapped = element('lms-chip')
  wrapped.parentNode = outer
  const inner = element('span')
  shadow(wrapped, [inner], { atPoint: inner })
  assert.equal(pressTarget({ atPoint: wrapped }, 1, 2).link, 'mailto:office@example.org')
})

test('a key press: the focused element decides', () => {
  assert.equal(pressTarget({ focused: element('iframe') }, null, null).link, null)
  assert.equal(pressTarget({ focused: element('button') }, null, null).link, null)
  assert.equal(pressTarget({ focused: element('a', { attributes: { href: 'sms:+441234' } }) }, null, null).link,
    'sms:+441234')
  const host = element('lms-menu')
  const focusedLink = element('a', { attributes: { href: 'mailto:teacher@example.org' } })
  shadow(host, [focusedLink], { focused: focusedLink })
  assert.equal(pressTarget({ focused: host }, null, null).link, 'mailto:teacher@example.org')
  const { asked } = pressTarget({ focused: element('body'), atPoint: element('iframe') }, null, null)
  assert.deepEqual(asked, [], 'no point is looked at for a key')
})

test('an address that does not parse goes nowhere', () => {
  const broken = element('text', { ns: SVG })
  element('a', { ns: SVG, attributes: { href: 'http://[::1' }, children: [broken] })
  assert.equal(pressTarget({ atPoint: broken }, 1, 2).link, null)
})
