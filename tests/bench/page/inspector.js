// A client of the engine's own inspector protocol, reached through the HTTP
// server that WEBKIT_INSPECTOR_HTTP_SERVER starts in a WebKitGTK program:
// the page's target is listed at the server's root, and its socket speaks
// the protocol, with every message to the page wrapped for the Target
// domain. The socket is a plain WebSocket client of our own: Node's own
// (behind a flag on Node 20) never delivers a message of more than a few
// megabytes, and a heap snapshot is tens of them.
import { randomBytes } from 'node:crypto'
import { connect } from 'node:net'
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

// The server's frames, unmasked, as whole text messages: the bytes are kept
// as they come and joined once a frame is complete.
function messageReader(onMessage) {
  let chunks = []
  let size = 0
  let fragments = []
  const peek = (n) => (chunks[0].length >= n ? chunks[0] : (chunks = [Buffer.concat(chunks)])[0])
  const take = (n) => {
    const all = chunks.length === 1 ? chunks[0] : Buffer.concat(chunks)
    chunks = n < all.length ? [all.subarray(n)] : []
    size -= n
    return all.subarray(0, n)
  }
  return (data) => {
    chunks.push(data)
    size += data.length
    for (;;) {
      if (size < 2) return
      const head = peek(Math.min(size, 10))
      let length = head[1] & 127
      let offset = 2
      if (length === 126) [length, offset] = [head.readUInt16BE(2), 4]
      else if (length === 127) [length, offset] = [Number(head.readBigUInt64BE(2)), 10]
      if (size < offset + length) return
      const fin = head[0] & 0x80
      fragments.push(take(offset + length).subarray(offset))
      if (fin) {
        onMessage(Buffer.concat(fragments).toString('utf8'))
        fragments = []
      }
    }
  }
}

// A client's frames are masked.
function textFrame(text) {
  const payload = Buffer.from(text)
  const mask = randomBytes(4)
  let head
  if (payload.length < 126) head = Buffer.from([0x81, 0x80 | payload.length])
  else if (payload.length < 65536) (head = Buffer.from([0x81, 0x80 | 126, 0, 0])).writeUInt16BE(payload.length, 2)
  else (head = Buffer.from([0x81, 0x80 | 127, 0, 0, 0, 0, 0, 0, 0, 0])).writeBigUInt64BE(BigInt(payload.length), 2)
  for (let i = 0; i < payload.length; i++) payload[i] ^= mask[i % 4]
  return Buffer.concat([head, mask, payload])
}

async function openSocket(port, path, onMessage) {
  const socket = connect(port, '127.0.0.1')
  await new Promise((resolve, reject) => socket.once('connect', resolve).once('error', reject))
  socket.write(
    `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
      `Sec-WebSocket-Key: ${randomBytes(16).toString('base64')}\r\nSec-WebSocket-Version: 13\r\n\r\n`,
  )
  const read = messageReader(onMessage)
  let head = Buffer.alloc(0)
  await new Promise((resolve, reject) => {
    const answer = (data) => {
      head = Buffer.concat([head, data])
      const end = head.indexOf('\r\n\r\n')
      if (end < 0) return
      socket.off('data', answer)
      if (!/^HTTP\/1\.1 101/.test(head.toString('latin1'))) return reject(new Error('no WebSocket upgrade'))
      socket.on('data', read)
      if (head.length > end + 4) read(head.subarray(end + 4))
      resolve()
    }
    socket.on('data', answer)
  })
  return { send: (text) => socket.write(textFrame(text)), close: () => socket.destroy() }
}

/** Connects to the page of the program whose inspector listens on `port`:
 * { send(method, params) → result, on(method, listener), close() }. */
export async function connectInspector(port) {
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
  const socket = await openSocket(port, await socketPath(port), (data) => {
    const message = JSON.parse(data)
    if (message.method === 'Target.targetCreated' && message.params.targetInfo.type === 'page') {
      target = message.params.targetInfo.targetId
      targetReady()
    } else if (message.method === 'Target.dispatchMessageFromTarget') fromPage(JSON.parse(message.params.message))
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
