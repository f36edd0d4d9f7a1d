// The page's end of the command channel. The shell registers the script
// message handler "quillary" with replies: every postMessage resolves with
// one JSON text, {"ok": value} or {"err": value}.
function handler() {
  return globalThis.window?.webkit?.messageHandlers?.quillary
}

export async function invoke(cmd, args = {}) {
  const target = handler()
  if (!target) throw 'IPC channel unavailable'
  const body = args instanceof Uint8Array ? { cmd, bytes: Array.from(args) } : { cmd, args }
  const reply = JSON.parse(await target.postMessage(JSON.stringify(body)))
  if (Object.hasOwn(reply, 'ok')) return reply.ok
  throw reply.err
}
