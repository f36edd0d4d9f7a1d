// @vitest-environment jsdom
import { afterEach, describe, expect, test } from 'vitest'
import { invoke } from '../../../web/src/native/invoke.js'

// A stand-in for the shell's bridge: takes each call and keeps it, so a
// test decides when and how it is answered.
function bridge() {
  const calls = []
  const take = (event) => {
    event.preventDefault()
    const at = event.detail.indexOf(' ')
    calls.push({ id: event.detail.slice(0, at), message: JSON.parse(event.detail.slice(at + 1)) })
  }
  document.addEventListener('quillary-call', take)
  const reply = (detail) => document.dispatchEvent(new CustomEvent('quillary-reply', { detail }))
  return { calls, reply, remove: () => document.removeEventListener('quillary-call', take) }
}

let shell
afterEach(() => shell?.remove())

describe('invoke', () => {
  test('without a bridge the call is rejected at once', async () => {
    await expect(invoke('load_favorites')).rejects.toBe('IPC channel unavailable')
  })

  test('sends the command with its arguments, or the bytes, as one JSON text', async () => {
    shell = bridge()
    invoke('save_favorite', { name: 'a', latex: 'x' })
    invoke('get_startup_latex')
    invoke('save_svg', new Uint8Array([60, 0]))
    expect(shell.calls.map((c) => c.message)).toEqual([
      { cmd: 'save_favorite', args: { name: 'a', latex: 'x' } },
      { cmd: 'get_startup_latex', args: {} },
      { cmd: 'save_svg', bytes: [60, 0] },
    ])
    expect(new Set(shell.calls.map((c) => c.id)).size).toBe(3)
  })

  test('each reply settles the call with its id, in any order, once', async () => {
    shell = bridge()
    const first = invoke('a')
    const second = invoke('b')
    const settled = Promise.all([
      expect(first).resolves.toBe('x\u0000y'),
      expect(second).rejects.toBe('Command b not found'),
    ])
    const [a, b] = shell.calls
    shell.reply(`${b.id} {"err":"Command b not found"}`)
    shell.reply(`${a.id} {"ok":"x\\u0000y"}`)
    shell.reply(`${a.id} {"ok":"again"}`)
    await settled
  })

  test.each([
    { what: 'an unknown id', detail: '999 {"ok":1}' },
    { what: 'no id', detail: '{"ok":1}' },
    { what: 'no text', detail: null },
  ])('a reply with $what settles nothing', async ({ detail }) => {
    shell = bridge()
    let settled = false
    invoke('a').finally(() => (settled = true))
    shell.reply(detail)
    await Promise.resolve()
    expect(settled).toBe(false)
    shell.reply(`${shell.calls[0].id} {"ok":null}`)
    await new Promise((resolve) => setTimeout(resolve))
    expect(settled).toBe(true)
  })
})
