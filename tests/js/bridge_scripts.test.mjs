// The injected bridge scripts, run as the application renders them.

import { test } from 'node:test'
import assert from 'node:assert/strict'

import { answer, createPage, loadedPage, renderedScripts, settle, wire } from './harness.mjs'

const KEY = () => renderedScripts().invokeKey
const W = wire()
// The start of a request URL of the ipc scheme.
const IPC_URL = `${W.IpcScheme}://${W.SchemeHost}/`

function headersOf(fetchCall) {
  // As fetch reads them: a Headers object or a plain record.
  return Object.fromEntries(new Headers(fetchCall.headers).entries())
}

test('the list holds eight main-frame-only scripts and the key only in the request script', () => {
  const { scripts, invokeKey } = renderedScripts()
  assert.equal(scripts.length, 8)
  for (const script of scripts) assert.equal(script.mainFrameOnly, true)
  const holders = scripts.filter((s) => s.source.includes(invokeKey))
  assert.equal(holders.length, 1)
  assert.equal(holders[0], scripts[1])
  for (const script of scripts.slice(4)) {
    assert.ok(script.source.startsWith('(function () { '))
    assert.ok(script.source.endsWith(' })();'))
  }
})

test('globals are defined non-writable, non-enumerable and non-configurable', () => {
  const page = loadedPage()
  const fixed = (object, name) => {
    const d = Object.getOwnPropertyDescriptor(object, name)
    assert.ok(d, name + ' is defined')
    assert.deepEqual([d.writable, d.enumerable, d.configurable], [false, false, false], name)
  }
  const w = page.window
  for (const name of [
    W.MessageChannel,
    W.DetectionFlag,
    W.Internals,
    W.EventPluginInternals,
    W.ListenersFunction
  ]) {
    fixed(w, name)
  }
  const internals = w[W.Internals]
  for (const name of [
    'postMessage',
    'metadata',
    W.PatternMember,
    'ipc',
    'convertFileSrc',
    'transformCallback',
    'unregisterCallback',
    'runCallback',
    'callbacks',
    'invoke'
  ]) {
    fixed(internals, name)
  }
  fixed(internals.plugins, 'path')
  const plugins = Object.getOwnPropertyDescriptor(internals, 'plugins')
  assert.deepEqual([plugins.writable, plugins.enumerable, plugins.configurable], [true, true, true])
  const print = Object.getOwnPropertyDescriptor(w, 'print')
  assert.equal(print.writable, true)
  assert.equal(w[W.ListenersObject], undefined)

  // The page cannot replace or delete them.
  page.run('window.__WIRE_DetectionFlag__ = false; delete window.__WIRE_DetectionFlag__; window.__WIRE_Internals__ = null')
  assert.equal(w[W.DetectionFlag], true)
  assert.equal(typeof w[W.Internals].invoke, 'function')
  assert.ok(Object.isFrozen(w[W.MessageChannel]))
  assert.ok(Object.isFrozen(internals.ipc))
})

test('the detection script keeps an existing bridge object', () => {
  const page = createPage()
  page.run('window.__WIRE_Internals__ = { plugins: { mine: 1 } }')
  page.run(renderedScripts().scripts[0].source)
  assert.equal(page.window[W.DetectionFlag], true)
  assert.equal(page.window[W.Internals].plugins.mine, 1)
})

test('metadata, pattern, path and convertFileSrc', () => {
  const internals = loadedPage().window[W.Internals]
  assert.equal(internals.metadata.currentWindow.label, 'main')
  assert.equal(internals.metadata.currentWebview.label, 'main')
  assert.equal(internals[W.PatternMember].pattern, 'brownfield')
  assert.ok(Object.isFrozen(internals[W.PatternMember]))
  assert.equal(internals.plugins.path.sep, '/')
  assert.equal(internals.plugins.path.delimiter, ':')
  assert.equal(internals.convertFileSrc('a b/c', W.IpcScheme), IPC_URL + 'a%20b%2Fc')
  assert.equal(internals.convertFileSrc('x.png'), `asset://${W.SchemeHost}/x.png`)
})

// The payload a request carries in its header field, as the bytes the
// native side decodes; null when it has none.
function payloadOf(fetchCall) {
  const field = headersOf(fetchCall)[W.PayloadHeader.toLowerCase()]
  return field === undefined ? null : Buffer.from(field, 'base64')
}

// An engine with Uint8Array.prototype.toBase64 (its calls counted in
// window.toBase64Calls), and one without it.
const ENGINES = [
  ['without toBase64', undefined],
  ['with toBase64', "window.toBase64Calls = 0; Object.defineProperty(Uint8Array.prototype, 'toBase64', { " +
    "value: function () { window.toBase64Calls++; let s = ''; for (const b of this) s += String.fromCharCode(b); " +
    'return btoa(s) } })']
]

test('invoke posts to the scheme with its headers and the encoded payload in a header field, never a body', async () => {
  const cases = [
    ['no payload', undefined, 'application/json', '{}'],
    ['null', 'null', 'application/json', 'null'],
    ['object', '({ a: 1 })', 'application/json', '{"a":1}'],
    ['map', '({ m: new Map([["k", 1]]) })', 'application/json', '{"m":{"k":1}}'],
    ['bytes inside', '({ b: new Uint8Array([1, 2]), c: new Uint8Array([3]).buffer })', 'application/json', '{"b":[1,2],"c":[3]}'],
    ['own serialiser', '({ v: { __WIRE_ToIpcKey__: () => "custom" } })', 'application/json', '{"v":"custom"}'],
    ['text outside ASCII', '({ t: "caf\u00e9 \u{1F600}" })', 'application/json', '{"t":"caf\u00e9 \u{1F600}"}'],
    ['a lone surrogate', '({ t: "\ud800" })', 'application/json', '{"t":"\\ud800"}']
  ]
  for (const [engine, before] of ENGINES) {
    const page = loadedPage({ before })
    for (const [name, payload, contentType, body] of cases) {
      const label = engine + ', ' + name
      page.fetches.length = 0
      page.window.__testPayload = payload === undefined ? undefined : page.run(payload)
      page.run(
        payload === undefined
          ? 'window.__WIRE_Internals__.invoke("plugin:webview|print")'
          : 'window.__WIRE_Internals__.invoke("plugin:webview|print", window.__testPayload)'
      )
      assert.equal(page.fetches.length, 1, label)
      const call = page.fetches[0]
      assert.equal(call.url, IPC_URL + 'plugin%3Awebview%7Cprint', label)
      assert.equal(call.method, 'POST', label)
      assert.equal(call.body, undefined, label)
      assert.equal(payloadOf(call).toString('utf8'), body, label)
      const headers = headersOf(call)
      assert.deepEqual(Object.keys(headers).sort(), ['content-type', W.CallbackHeader, W.ErrorHeader, W.InvokeKeyHeader,
        W.PayloadHeader].map((n) => n.toLowerCase()).sort(), label)
      assert.equal(headers['content-type'], contentType, label)
      assert.equal(headers[W.InvokeKeyHeader.toLowerCase()], KEY(), label)
      assert.match(headers[W.CallbackHeader.toLowerCase()], /^\d+$/, label)
      assert.match(headers[W.ErrorHeader.toLowerCase()], /^\d+$/, label)
      assert.notEqual(headers[W.CallbackHeader.toLowerCase()], headers[W.ErrorHeader.toLowerCase()], label)
    }
  }
})

test('binary payloads carry the bytes a body of them would hold', () => {
  const cases = [
    ['a Uint8Array', 'new Uint8Array([1, 2, 255])', [1, 2, 255]],
    ['a view into part of a buffer', 'new Uint8Array([9, 1, 2, 3, 9]).subarray(1, 4)', [1, 2, 3]],
    ['a wider typed array', 'new Uint16Array([0x0102])', [2, 1]],
    ['a DataView', 'new DataView(new Uint8Array([7, 8, 9]).buffer, 1, 2)', [8, 9]],
    ['an ArrayBuffer', 'new Uint8Array([4, 5]).buffer', [4, 5]],
    ['an array, as its text', '[1, 2, 300]', Array.from(Buffer.from('1,2,300'))],
    ['an empty Uint8Array', 'new Uint8Array(0)', null],
    ['an empty ArrayBuffer', 'new ArrayBuffer(0)', null],
    ['every byte value', 'Uint8Array.from({ length: 256 * 3 + 1 }, (_, i) => 255 - i % 256)',
      Array.from({ length: 256 * 3 + 1 }, (_, i) => 255 - i % 256)]
  ]
  for (const [engine, before] of ENGINES) {
    let toBase64Calls = 0
    for (const [name, payload, bytes] of cases) {
      const label = engine + ', ' + name
      const page = loadedPage({ before })
      page.run('window.__WIRE_Internals__.invoke("x", ' + payload + ', { headers: { "X-Extra": "1" } })')
      assert.equal(page.fetches.length, 1, label)
      const call = page.fetches[0]
      const headers = headersOf(call)
      assert.equal(headers['content-type'], 'application/octet-stream', label)
      assert.equal(headers['x-extra'], '1', label)
      assert.equal(call.body, undefined, label)
      const sent = payloadOf(call)
      assert.deepEqual(sent === null ? null : Array.from(sent), bytes, label)
      toBase64Calls += page.window.toBase64Calls ?? 0
    }
    // Where the engine has its own encoder, the bytes went through it.
    if (before !== undefined) assert.ok(toBase64Calls > 0, engine)
  }
})

test("the caller's own payload field is replaced or dropped", () => {
  const page = loadedPage()
  page.run('window.__WIRE_Internals__.invoke("x", { a: 1 }, { headers: { "__WIRE_PayloadHeader__": "forged" } })')
  assert.equal(payloadOf(page.fetches[0]).toString('utf8'), '{"a":1}')
  page.run('window.__WIRE_Internals__.invoke("x", new Uint8Array(0), { headers: { "__WIRE_PayloadHeader__": "forged" } })')
  assert.equal(payloadOf(page.fetches[1]), null)
})

test('a payload in shared memory fails over to the message channel, as its fetch would', async () => {
  const page = loadedPage()
  page.run('window.__WIRE_Internals__.invoke("x", new Uint8Array(new SharedArrayBuffer(2)))')
  await settle()
  assert.equal(page.fetches.length, 0)
  assert.equal(page.warnings.length, 1)
  assert.equal(page.posted.length, 1)
  assert.deepEqual(JSON.parse(page.posted[0]).payload, [0, 0])
})

test('invoke resolves on "ok" and rejects otherwise, reading the body by content type', async () => {
  const cases = [
    ['json ok', answer(200, { [W.ResponseHeader]: 'ok', 'Content-Type': 'application/json' }, '{"a":[1]}'), 'resolve', '{"a":[1]}'],
    [
      'refusal',
      answer(200, { [W.ResponseHeader]: 'error', 'Content-Type': 'application/json' }, '"Command plugin:webview|print not allowed by ACL"'),
      'reject',
      '"Command plugin:webview|print not allowed by ACL"'
    ],
    ['500 text', answer(500, { 'Content-Type': 'text/plain' }, 'missing Origin header'), 'reject', '"missing Origin header"'],
    ['bytes', answer(200, { [W.ResponseHeader]: 'ok', 'Content-Type': 'application/octet-stream' }, new Uint8Array([7, 8])), 'resolve', '[7,8]'],
    ['type before a comma', answer(200, { [W.ResponseHeader]: 'ok', 'Content-Type': 'text/plain, x' }, 'hi'), 'resolve', '"hi"']
  ]
  for (const [name, respond, outcome, value] of cases) {
    const page = loadedPage({ respond })
    const results = []
    page.window.__record = (kind, v) => results.push([kind, v instanceof ArrayBuffer ? Array.from(new Uint8Array(v)) : v])
    page.run('window.__WIRE_Internals__.invoke("cmd").then((v) => __record("resolve", v), (e) => __record("reject", e))')
    await settle()
    assert.equal(results.length, 1, name)
    assert.equal(results[0][0], outcome, name)
    assert.equal(JSON.stringify(results[0][1]), value, name)
    assert.equal(page.window[W.Internals].callbacks.size, 0, name + ': both callbacks removed')
    assert.equal(page.warnings.length, 0, name)
  }
})

test('the callback registry', () => {
  const page = loadedPage()
  const internals = page.window[W.Internals]
  const seen = []
  const once = internals.transformCallback((d) => seen.push(['once', d]), true)
  const many = internals.transformCallback((d) => seen.push(['many', d]), false)
  assert.equal(typeof once, 'number')
  assert.ok(Number.isInteger(once) && once >= 0 && once <= 0xffffffff)
  assert.equal(internals.callbacks.size, 2)
  assert.equal(page.run('window.__WIRE_Internals__.callbacks instanceof Map'), true)
  internals.runCallback(once, 1)
  internals.runCallback(many, 2)
  internals.runCallback(many, 3)
  assert.deepEqual(seen, [['once', 1], ['many', 2], ['many', 3]])
  assert.equal(internals.callbacks.size, 1)
  internals.unregisterCallback(many)
  assert.equal(internals.callbacks.size, 0)

  internals.runCallback(once, 4)
  assert.equal(seen.length, 3)
  assert.equal(internals.callbacks.size, 0)
  assert.equal(page.warnings.length, 1)
  const [text] = page.warnings[0]
  assert.ok(text.startsWith(`[VESKA] Couldn't find callback id ${once}. `), text)
  assert.match(text, /reloaded while the native side is still working on an asynchronous request/)
})

test('the key is in no function text the page can read', () => {
  const page = loadedPage()
  const internals = page.window[W.Internals]
  for (const fn of [internals.postMessage, internals.ipc, internals.invoke, internals.runCallback, page.window[W.MessageChannel].postMessage]) {
    assert.ok(!String(fn).includes(KEY()))
  }
})

test('a failed scheme request falls back to the message channel once per document', async () => {
  let fetchCount = 0
  const page = loadedPage({
    respond: () => {
      fetchCount++
      return Promise.reject(new TypeError('blocked'))
    }
  })
  const results = []
  page.window.__record = (kind, v) => results.push([kind, v])
  page.run('window.__WIRE_Internals__.invoke("plugin:window|start_dragging", { a: 1 }, { headers: { h: "v" } }).catch((e) => __record("reject", e))')
  await settle()
  assert.equal(fetchCount, 1)
  assert.equal(page.warnings.length, 1)
  assert.equal(page.warnings[0][0], 'IPC custom protocol failed, Veska will now use the postMessage interface instead')
  assert.equal(page.warnings[0][1].message, 'blocked')
  assert.equal(page.posted.length, 1)
  const message = JSON.parse(page.posted[0])
  assert.deepEqual(Object.keys(message), ['cmd', 'callback', 'error', 'options', 'payload', W.InvokeKeyMember])
  assert.equal(message.cmd, 'plugin:window|start_dragging')
  assert.deepEqual(message.options, { headers: { h: 'v' }, customProtocolIpcBlocked: true })
  assert.deepEqual(message.payload, { a: 1 })
  assert.equal(message[W.InvokeKeyMember], KEY())

  // The native side answers by evaluating runCallback in the page.
  page.run(`window.__WIRE_Internals__.runCallback(${message.error}, "Command plugin:window|start_dragging not allowed by ACL")`)
  await settle()
  assert.deepEqual(results, [['reject', 'Command plugin:window|start_dragging not allowed by ACL']])

  // Later requests of the document go straight to the message channel.
  page.run('window.__WIRE_Internals__.invoke("greet", new Uint8Array([5, 6]))')
  await settle()
  assert.equal(fetchCount, 1)
  assert.equal(page.warnings.length, 1)
  assert.equal(page.posted.length, 2)
  const second = JSON.parse(page.posted[1])
  assert.deepEqual(second.payload, [5, 6])
  assert.equal(second.options.customProtocolIpcBlocked, true)

  // A new document starts with the scheme again.
  const fresh = loadedPage()
  fresh.run('window.__WIRE_Internals__.invoke("greet")')
  assert.equal(fresh.fetches.length, 1)
  assert.equal(fresh.posted.length, 0)
})

test('a body that does not parse also falls back', async () => {
  const page = loadedPage({ respond: answer(200, { [W.ResponseHeader]: 'ok', 'Content-Type': 'application/json' }, '{') })
  page.run('window.__WIRE_Internals__.invoke("greet")')
  await settle()
  assert.equal(page.warnings.length, 1)
  assert.equal(page.posted.length, 1)
})

function element(attribute) {
  return {
    hasAttribute: (name) => name === W.DragRegionAttribute && attribute !== undefined,
    getAttribute: (name) => (name === W.DragRegionAttribute && attribute !== undefined ? attribute : null)
  }
}

function mouse(target, { button = 0, detail = 1, clientX = 5, clientY = 6 } = {}) {
  const event = { target, button, detail, clientX, clientY, prevented: false, stopped: false }
  event.preventDefault = () => (event.prevented = true)
  event.stopImmediatePropagation = () => (event.stopped = true)
  return event
}

test('drag regions', () => {
  const cases = [
    ['single click on a region', [['mousedown', element(''), {}]], ['plugin:window|start_dragging'], true],
    ['attribute with a value', [['mousedown', element('yes'), {}]], ['plugin:window|start_dragging'], true],
    ['attribute "false"', [['mousedown', element('false'), {}]], [], false],
    ['no attribute', [['mousedown', element(undefined), {}]], [], false],
    ['other button', [['mousedown', element(''), { button: 1 }]], [], false],
    ['triple click', [['mousedown', element(''), { detail: 3 }]], [], false],
    ['double click, same place', [['mousedown', element(''), { detail: 2 }], ['mouseup', element(''), { detail: 2 }]], ['plugin:window|internal_toggle_maximize'], false],
    ['double click, moved', [['mousedown', element(''), { detail: 2 }], ['mouseup', element(''), { detail: 2, clientX: 9 }]], [], false],
    ['double click released elsewhere', [['mousedown', element(''), { detail: 2 }], ['mouseup', element(undefined), { detail: 2 }]], [], false],
    ['mouse-up of a single click', [['mouseup', element(''), { detail: 1, clientX: 0, clientY: 0 }]], [], false],
    ['double-click up at the initial origin', [['mouseup', element(''), { detail: 2, clientX: 0, clientY: 0 }]], ['plugin:window|internal_toggle_maximize'], false]
  ]
  for (const [name, events, commands, prevented] of cases) {
    const page = loadedPage()
    let first = null
    for (const [type, target, options] of events) {
      const event = mouse(target, options)
      first ||= event
      page.dispatch(type, event)
    }
    const sent = page.fetches.map((f) => decodeURIComponent(f.url.slice(IPC_URL.length)))
    assert.deepEqual(sent, commands, name)
    assert.equal(first.prevented, prevented, name)
    assert.equal(first.stopped, prevented, name)
  }
})

test('window.print invokes the print command and stays assignable', async () => {
  const refusal = '"Command plugin:webview|print not allowed by ACL"'
  const page = loadedPage({ respond: answer(200, { [W.ResponseHeader]: 'error', 'Content-Type': 'application/json' }, refusal) })
  const results = []
  page.window.__record = (v) => results.push(v)
  page.run('window.print().catch(__record)')
  await settle()
  assert.equal(page.fetches[0].url, IPC_URL + 'plugin%3Awebview%7Cprint')
  assert.deepEqual(results, [JSON.parse(refusal)])
  page.run('window.print = 1')
  assert.equal(page.window.print, 1)
})

test('event delivery and listener removal', () => {
  const page = loadedPage()
  const internals = page.window[W.Internals]
  const seen = []
  const handlerId = internals.transformCallback((e) => seen.push(JSON.stringify(e)), false)
  // Nothing to remove or deliver while no listener table exists.
  page.window[W.EventPluginInternals].unregisterListener('veska://resize', 1)
  page.window[W.ListenersFunction]({ event: 'veska://resize' }, [1])
  assert.equal(seen.length, 0)

  page.window[W.ListenersObject] = { 'veska://resize': { 1: { handlerId } } }
  page.window[W.ListenersFunction]({ event: 'veska://resize', payload: 3 }, [1, 2])
  assert.deepEqual(seen, ['{"event":"veska://resize","payload":3,"id":1}'])
  page.window[W.EventPluginInternals].unregisterListener('veska://resize', 2)
  assert.equal(internals.callbacks.size, 1)
  page.window[W.EventPluginInternals].unregisterListener('veska://resize', 1)
  assert.equal(internals.callbacks.size, 0)
})

test('window.ipc hands the string to the script message handler', () => {
  const page = loadedPage()
  page.window[W.MessageChannel].postMessage('{"x":1}')
  assert.deepEqual(page.posted, ['{"x":1}'])
})

test('invoke queues its requests until the bridge has ipc, then sends each once in order', async () => {
  const page = createPage()
  const { messageChannel, scripts, parts } = renderedScripts()
  page.run(messageChannel)
  page.run(scripts[0].source) // detection
  page.run(scripts[1].source) // request
  // The core script before the dispatch script: invoke finds no ipc yet.
  page.run(parts.pattern)
  page.run(parts.core)

  page.run('window.__WIRE_Internals__.invoke("first"); window.__WIRE_Internals__.invoke("second")')
  await new Promise((resolve) => setTimeout(resolve, 120))
  assert.equal(page.fetches.length, 0)

  page.run(parts.dispatch)
  await new Promise((resolve) => setTimeout(resolve, 120))
  const sent = page.fetches.map((f) => decodeURIComponent(f.url.slice(IPC_URL.length)))
  assert.deepEqual(sent, ['first', 'second'])

  // Once ipc is there, a request goes out at once, without waiting for a poll.
  page.run('window.__WIRE_Internals__.invoke("third")')
  assert.equal(page.fetches.length, 3)
  await new Promise((resolve) => setTimeout(resolve, 120))
  assert.equal(page.fetches.length, 3)
})

test('a document restored from the back/forward cache tells its key to the application world, and only then', () => {
  const page = createPage()
  const { documentRestored, invokeKey } = renderedScripts()
  page.run(documentRestored)
  const [listener] = page.windowListeners.pageshow
  listener({ persisted: false })
  assert.deepEqual(page.restored, [])
  listener({ persisted: true })
  assert.deepEqual(page.restored, [invokeKey])
  // Nothing of it on the page's own objects.
  assert.equal(page.window.invokeKey, undefined)
  assert.deepEqual(page.posted, [])
})
