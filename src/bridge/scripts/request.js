;(function () {
  // The key lives only in this closure: no function the page can read
  // carries it in its text.
  const __VESKA_INVOKE_KEY__ = __TEMPLATE_invoke_key__
  const processIpcMessage = __RAW_process_ipc_message_fn__
  const osName = __TEMPLATE_os_name__
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__
  let customProtocolIpcFailed = false
  const canUseCustomProtocol = osName !== 'android'
  // The bridge object is defined once per document and can be neither
  // replaced nor deleted, and neither can the members read from it below:
  // they are looked up once, when first needed, instead of on every call.
  const internals = window.__VESKA_INTERNALS__
  let convertFileSrc = null
  let runCallback = null

  // Reads the answer by its content type (the part before the first comma).
  function readBody(response) {
    const type = response.headers.get('content-type') || ''
    const comma = type.indexOf(',')
    switch (comma < 0 ? type : type.slice(0, comma)) {
      case 'application/json':
        return response.json()
      case 'text/plain':
        return response.text()
      default:
        return response.arrayBuffer()
    }
  }

  function sendIpcMessage(message) {
    const cmd = message.cmd
    const callback = message.callback
    const error = message.error
    const payload = message.payload
    const options = message.options

    if (!customProtocolIpcFailed && (canUseCustomProtocol || cmd === fetchChannelDataCommand)) {
      const encoded = processIpcMessage(payload)
      const extra = options && options.headers
      let headers
      if (extra) {
        headers = new Headers(extra)
        headers.set('Content-Type', encoded.contentType)
        headers.set('Veska-Callback', callback)
        headers.set('Veska-Error', error)
        headers.set('Veska-Invoke-Key', __VESKA_INVOKE_KEY__)
      } else {
        // Without headers of the caller's the four fit in a plain record,
        // which fetch reads into the same header list, in the same order.
        headers = {
          'Content-Type': encoded.contentType,
          'Veska-Callback': callback,
          'Veska-Error': error,
          'Veska-Invoke-Key': __VESKA_INVOKE_KEY__
        }
      }
      if (convertFileSrc === null) {
        convertFileSrc = internals.convertFileSrc
        runCallback = internals.runCallback
      }

      fetch(convertFileSrc(cmd, 'ipc'), {
        method: 'POST',
        body: encoded.data,
        headers: headers
      })
        .then(function (response) {
          const callbackId = response.headers.get('Veska-Response') === 'ok' ? callback : error
          return readBody(response).then(function (value) {
            return [callbackId, value]
          })
        })
        .then(
          function (answer) {
            runCallback(answer[0], answer[1])
          },
          function (e) {
            console.warn('IPC custom protocol failed, Veska will now use the postMessage interface instead', e)
            customProtocolIpcFailed = true
            sendIpcMessage(message)
          }
        )
    } else {
      const { data } = processIpcMessage({
        cmd: cmd,
        callback: callback,
        error: error,
        options: Object.assign({}, options, { customProtocolIpcBlocked: customProtocolIpcFailed }),
        payload: payload,
        __VESKA_INVOKE_KEY__: __VESKA_INVOKE_KEY__
      })
      window.ipc.postMessage(data)
    }
  }

  Object.defineProperty(internals, 'postMessage', { value: sendIpcMessage })
})()
