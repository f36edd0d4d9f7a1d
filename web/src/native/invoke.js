// The page's end of the command channel. The shell's bridge, which only the
// top frame of our page has, takes a "quillary-call" event on the document
// (it cancels the event to say so) and answers it with one "quillary-reply"
// event. Only text passes between the page and the bridge, so each detail
// is "<id> <JSON text>"; the reply is {"ok": value} or {"err": value}.
const waiting = new Map() // call id -> resolve of its reply text
let lastId = 0

globalThis.document?.addEventListener('quillary-reply', ({ detail }) => {
  const at = typeof detail === 'string' ? detail.indexOf(' ') : -1
  const id = at < 0 ? null : detail.slice(0, at)
  const resolve = waiting.get(id)
  if (!resolve) return
  waiting.delete(id)
  resolve(detail.slice(at + 1))
})

function send(id, text) {
  const call = new CustomEvent('quillary-call', { detail: `${id} ${text}`, cancelable: true })
  return globalThis.document?.dispatchEvent(call) === false
}

export async function invoke(cmd, args = {}) {
  const body = args instanceof Uint8Array ? { cmd, bytes: Array.from(args) } : { cmd, args }
  const id = String(++lastId)
  const text = new Promise((resolve) => waiting.set(id, resolve))
  if (!send(id, JSON.stringify(body))) {
    waiting.delete(id)
    throw 'IPC channel unavailable'
  }
  const reply = JSON.parse(await text)
  if (Object.hasOwn(reply, 'ok')) return reply.ok
  throw reply.err
}
