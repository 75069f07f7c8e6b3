(function (value) {
  if (value instanceof ArrayBuffer || ArrayBuffer.isView(value) || Array.isArray(value)) {
    return { contentType: 'application/octet-stream', data: value }
  }
  const data = JSON.stringify(value, function (_key, item) {
    if (item instanceof Map) {
      return Object.fromEntries(item.entries())
    }
    if (item instanceof Uint8Array) {
      return Array.from(item)
    }
    if (item instanceof ArrayBuffer) {
      return Array.from(new Uint8Array(item))
    }
    if (typeof item === 'object' && item !== null && '__WIRE_ToIpcKey__' in item) {
      return item['__WIRE_ToIpcKey__']()
    }
    return item
  })
  return { contentType: 'application/json', data: data }
})
