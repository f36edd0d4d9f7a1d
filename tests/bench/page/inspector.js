// A client of the engine's own inspector protocol, reached through the HTTP
// server that WEBKIT_INSPECTOR_HTTP_SERVER starts in a WebKitGTK program:
// the page's target is listed at the server's root, and its socket speaks
// the protocol, with every message to the page wrapped for the Target
// domain. Needs a WebSocket (node --experimental-websocket on Node 20).
import { sleep } from '../../e2e/helpers.js'

async function socketPath(port) {
  for (let tries = 0; tries < 200; tries++) {
    try {
      const page = await (await fetch(`http://127.0.0.1:${port}/`)).text()
      const path = page.match(/\/socket\/\d+\/\d+\/WebPage/)?.[0]
      if (path) return path
    } catch {
      // not listening yet
    }
    await sleep(50)
  }
  throw new Error(`no inspectable page on port ${port}`)
}

/** Connects to the page of the program whose inspector listens on `port`:
 * { send(method, params) → result, on(method, listener), close() }. */
export async function connectInspector(port) {
  const socket = new WebSocket(`ws://127.0.0.1:${port}${await socketPath(port)}`)
  const listeners = new Map()
  const pending = new Map()
  let nextId = 0
  let target = null
  let targetReady
  const ready = new Promise((resolve) => (targetReady = resolve))
  const fromPage = (message) => {
    if (message.id !== undefined) {
      const call = pending.get(message.id)
      pending.delete(message.id)
      if (message.error) call?.reject(new Error(`${call.method}: ${message.error.message}`))
      else call?.resolve(message.result)
      return
    }
    for (const listener of listeners.get(message.method) ?? []) listener(message.params)
  }
  socket.addEventListener('message', ({ data }) => {
    const message = JSON.parse(data)
    if (message.method === 'Target.targetCreated' && message.params.targetInfo.type === 'page') {
      target = message.params.targetInfo.targetId
      targetReady()
    } else if (message.method === 'Target.dispatchMessageFromTarget') fromPage(JSON.parse(message.params.message))
  })
  await new Promise((resolve, reject) => {
    socket.addEventListener('open', resolve)
    socket.addEventListener('error', reject)
  })
  await ready
  let outer = 0
  return {
    send(method, params = {}) {
      const id = ++nextId
      socket.send(
        JSON.stringify({
          id: ++outer,
          method: 'Target.sendMessageToTarget',
          params: { targetId: target, message: JSON.stringify({ id, method, params }) },
        }),
      )
      return new Promise((resolve, reject) => pending.set(id, { resolve, reject, method }))
    },
    on(method, listener) {
      listeners.set(method, [...(listeners.get(method) ?? []), listener])
    },
    close: () => socket.close(),
  }
}
