;(function () {
  const osName = __TEMPLATE_os_name__
  const protocolScheme = __TEMPLATE_protocol_scheme__

  // Defined once per document, never replaced: looked up here, not per call.
  const internals = window.__WIRE_Internals__

  Object.defineProperty(internals, 'convertFileSrc', {
    value: function (filePath, protocol = 'asset') {
      const path = encodeURIComponent(filePath)
      return osName === 'windows' || osName === 'android'
        ? protocolScheme + '://' + protocol + '.__WIRE_SchemeHost__/' + path
        : protocol + '://__WIRE_SchemeHost__/' + path
    }
  })

  // One buffer for every id the document draws.
  const idBuffer = new Uint32Array(1)

  function uid() {
    return window.crypto.getRandomValues(idBuffer)[0]
  }

  const callbacks = new Map()

  function registerCallback(callback, once) {
    // Ids are random: one still in use is drawn again, or two pending
    // requests would share it and the later take the earlier's answer.
    let identifier = uid()
    while (callbacks.has(identifier)) {
      identifier = uid()
    }
    callbacks.set(identifier, function (data) {
      if (once) {
        unregisterCallback(identifier)
      }
      return callback && callback(data)
    })
    return identifier
  }

  function unregisterCallback(id) {
    callbacks.delete(id)
  }

  function runCallback(id, data) {
    const callback = callbacks.get(id)
    if (callback) {
      callback(data)
    } else {
      console.warn(
        "[VESKA] Couldn't find callback id " +
          id +
          '. This can happen when the page is reloaded while the native side is still working on an asynchronous request.'
      )
    }
  }

  Object.defineProperty(internals, 'transformCallback', { value: registerCallback })
  Object.defineProperty(internals, 'unregisterCallback', { value: unregisterCallback })
  Object.defineProperty(internals, 'runCallback', { value: runCallback })
  Object.defineProperty(internals, 'callbacks', { value: callbacks })

  const ipcQueue = []
  let isWaitingForIpc = false
  // The dispatch function, once the bridge has it; it can be neither replaced
  // nor removed after that.
  let ipc = null

  function findIpc() {
    if (ipc === null && 'ipc' in internals) {
      ipc = internals.ipc
    }
    return ipc !== null
  }

  function waitForIpc() {
    if (findIpc()) {
      for (const action of ipcQueue.splice(0)) {
        action()
      }
    } else {
      setTimeout(waitForIpc, 50)
    }
  }

  function invoke(cmd, payload = {}, options) {
    return new Promise(function (resolve, reject) {
      const callback = registerCallback(function (data) {
        resolve(data)
        unregisterCallback(error)
      }, true)
      const error = registerCallback(function (data) {
        reject(data)
        unregisterCallback(callback)
      }, true)

      const message = { cmd: cmd, callback: callback, error: error, payload: payload, options: options }
      if (findIpc()) {
        ipc(message)
      } else {
        ipcQueue.push(function () {
          ipc(message)
        })
        if (!isWaitingForIpc) {
          isWaitingForIpc = true
          waitForIpc()
        }
      }
    })
  }

  Object.defineProperty(internals, 'invoke', { value: invoke })
})()
