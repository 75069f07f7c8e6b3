;(function () {
  // The key lives only in this closure: no function the page can read
  // carries it in its text.
  const invokeKey = __TEMPLATE_invoke_key__
  const processIpcMessage = __RAW_process_ipc_message_fn__
  const osName = __TEMPLATE_os_name__
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__
  let customProtocolIpcFailed = false
  const canUseCustomProtocol = osName !== 'android'
  // The bridge object is defined once per document and can be neither
  // replaced nor deleted, and neither can the members read from it below:
  // they are looked up once, when first needed, instead of on every call.
  const internals = window.__WIRE_Internals__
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
        headers.set('__WIRE_CallbackHeader__', callback)
        headers.set('__WIRE_ErrorHeader__', error)
        headers.set('__WIRE_InvokeKeyHeader__', invokeKey)
      } else {
        // Without headers of the caller's the four fit in a plain record,
        // which fetch reads into the same header list, in the same order.
        headers = {
          'Content-Type': encoded.contentType,
          '__WIRE_CallbackHeader__': callback,
          '__WIRE_ErrorHeader__': error,
          '__WIRE_InvokeKeyHeader__': invokeKey
        }
      }
      if (convertFileSrc === null) {
        convertFileSrc = internals.convertFileSrc
        runCallback = internals.runCallback
      }

      fetch(convertFileSrc(cmd, '__WIRE_IpcScheme__'), {
        method: 'POST',
        body: encoded.data,
        headers: headers
      })
        .then(function (response) {
          const callbackId = response.headers.get('__WIRE_ResponseHeader__') === 'ok' ? callback : error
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
        '__WIRE_InvokeKeyMember__': invokeKey
      })
      window['__WIRE_MessageChannel__'].postMessage(data)
    }
  }

  Object.defineProperty(internals, 'postMessage', { value: sendIpcMessage })
})()
