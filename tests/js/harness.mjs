// A stand-in window for the bridge scripts: a fresh VM context per page
// whose global object is `window`, with recording stand-ins for the parts of
// the engine the scripts touch (fetch, the script message handler, console,
// document event listeners, crypto).

import { execFileSync } from 'node:child_process'
import vm from 'node:vm'
import { webcrypto } from 'node:crypto'

let rendered = null

// The scripts as the application renders them, from bridge_script_dump.
export function renderedScripts() {
  if (rendered === null) {
    const tool = process.env.LEXORA_SCRIPT_DUMP
    if (!tool) {
      throw new Error('LEXORA_SCRIPT_DUMP must name the bridge_script_dump executable (ctest sets it)')
    }
    rendered = JSON.parse(execFileSync(tool, { encoding: 'utf8' }))
  }
  return rendered
}

// The wire names (scheme, header and member names) the scripts were
// rendered with.
export function wire() {
  return renderedScripts().wire
}

// The text with each "__WIRE_<Name>__" replaced by that wire name.
export function fillWire(text) {
  return text.replace(/__WIRE_([A-Za-z0-9_]*)__/g, (placeholder, name) => {
    const value = wire()[name]
    if (value === undefined) throw new Error(placeholder + ' names no wire name of the script dump')
    return value
  })
}

// What a fetch stand-in answers: a function of the request giving a Response
// (or a rejected promise).
export function answer(status, headers, body) {
  return () => Promise.resolve(new Response(body, { status, headers }))
}

// Options: respond, the fetch stand-in's answer; before, a script run in the
// page before any injected one (to give it an engine's feature).
export function createPage({ respond = answer(200, { [wire().ResponseHeader]: 'ok', 'Content-Type': 'application/json' }, 'null'), before } = {}) {
  const page = {
    fetches: [],
    posted: [],
    restored: [],
    windowListeners: {},
    warnings: [],
    errors: [],
    listeners: {},
    respond
  }
  const sandbox = {
    console: {
      log: () => {},
      warn: (...args) => page.warnings.push(args),
      error: (...args) => page.errors.push(args)
    },
    setTimeout,
    clearTimeout,
    Headers,
    Response,
    TextEncoder,
    btoa,
    fetch: (url, init) => {
      page.fetches.push({ url, method: init.method, headers: init.headers, body: init.body })
      return page.respond({ url, init })
    },
    webkit: {
      messageHandlers: {
        [wire().MessageHandler]: {
          postMessage: (s) => page.posted.push(s)
        },
        [wire().DocumentRestoredHandler]: {
          postMessage: (s) => page.restored.push(s)
        }
      }
    },
    addEventListener: (type, listener) => {
      ;(page.windowListeners[type] ||= []).push(listener)
    },
    document: {
      addEventListener: (type, listener) => {
        ;(page.listeners[type] ||= []).push(listener)
      }
    }
  }
  const context = vm.createContext(sandbox)
  vm.runInContext('var window = globalThis', context)
  // The page's crypto works on the page's own typed arrays.
  context.crypto = { getRandomValues: (array) => webcrypto.getRandomValues(array) }

  page.context = context
  page.window = context
  // A test's own script names the wire names as the page scripts do,
  // "__WIRE_<Name>__", filled in here.
  page.run = (source) => vm.runInContext(fillWire(source), context)
  page.dispatch = (type, event) => {
    for (const listener of page.listeners[type] || []) listener(event)
  }
  if (before) page.run(before)
  return page
}

// A page with every injected script run, in injection order.
export function loadedPage(options) {
  const page = createPage(options)
  const { messageChannel, scripts } = renderedScripts()
  page.run(messageChannel)
  for (const script of scripts) page.run(script.source)
  return page
}

// Lets pending promise callbacks (and timers of 0 ms) run.
export function settle() {
  return new Promise((resolve) => setTimeout(resolve, 10))
}
