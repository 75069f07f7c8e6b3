;(function () {
  const osName = __TEMPLATE_os_name__
  const protocolScheme = __TEMPLATE_protocol_scheme__

  Object.defineProperty(window.__VESKA_INTERNALS__, 'convertFileSrc', {
    value: function (filePath, protocol = 'asset') {
      const path = encodeURIComponent(filePath)
      return osName === 'windows' || osName === 'android'
        ? protocolScheme + '://' + protocol + '.localhost/' + path
        : protocol + '://localhost/' + path
    }
  })

  function uid() {
    return window.crypto.getRandomValues(new Uint32Array(1))[0]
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

  Object.defineProperty(window.__VESKA_INTERNALS__, 'transformCallback', { value: registerCallback })
  Object.defineProperty(window.__VESKA_INTERNALS__, 'unregisterCallback', { value: unregisterCallback })
  Object.defineProperty(window.__VESKA_INTERNALS__, 'runCallback', { value: runCallback })
  Object.defineProperty(window.__VESKA_INTERNALS__, 'callbacks', { value: callbacks })

  const ipcQueue = []
  let isWaitingForIpc = false

  function waitForIpc() {
    if ('ipc' in window.__VESKA_INTERNALS__) {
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

      const action = function () {
        window.__VESKA_INTERNALS__.ipc({ cmd: cmd, callback: callback, error: error, payload: payload, options: options })
      }
      if ('ipc' in window.__VESKA_INTERNALS__) {
        action()
      } else {
        ipcQueue.push(action)
        if (!isWaitingForIpc) {
          isWaitingForIpc = true
          waitForIpc()
        }
      }
    })
  }

  Object.defineProperty(window.__VESKA_INTERNALS__, 'invoke', { value: invoke })
})()
