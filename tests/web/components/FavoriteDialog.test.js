// @vitest-environment jsdom
import { createPinia } from 'pinia'
import { afterEach, beforeEach, expect, test, vi } from 'vitest'
import { createApp, h, nextTick, ref } from 'vue'
import FavoriteDialog from '../../../web/src/components/FavoriteDialog.vue'
import { invoke } from '../../../web/src/native/invoke.js'

vi.mock('../../../web/src/native/invoke.js', () => ({ invoke: vi.fn() }))

// save_favorite answers only when the test lets it.
let saves
let app
let open

beforeEach(async () => {
  document.body.innerHTML = ''
  saves = []
  invoke.mockImplementation((cmd, args) =>
    cmd === 'save_favorite'
      ? new Promise((resolve) => saves.push({ args, answer: () => resolve(null) }))
      : Promise.resolve([]),
  )
  open = ref(false)
  const root = document.createElement('div')
  document.body.append(root)
  app = createApp({
    render: () =>
      h(FavoriteDialog, { latex: 'x^2', modelValue: open.value, 'onUpdate:modelValue': (v) => (open.value = v) }),
  })
  app.use(createPinia())
  app.mount(root)
  open.value = true
  await settled()
})
// Element Plus releases the page's scroll lock 200 ms after a dialog goes;
// the file's page must outlive that timer (timers of one length run in the
// order they were set).
const LOCK_RELEASE_MS = 200
afterEach(async () => {
  app.unmount()
  await new Promise((resolve) => setTimeout(resolve, LOCK_RELEASE_MS))
})

async function settled() {
  for (let round = 0; round < 3; round++) {
    await nextTick()
    await new Promise((resolve) => setTimeout(resolve, 0))
  }
}

const toasts = (kind) => [...document.querySelectorAll(`.el-message--${kind}`)].map((t) => t.textContent.trim())

async function typeName(text) {
  const input = document.querySelector('.el-dialog input')
  input.value = text
  input.dispatchEvent(new Event('input'))
  await settled()
}

const confirmButton = () => document.querySelector('.el-dialog__footer .el-button--primary')

test('presses while a save is on its way or the dialog is closing save once and show one toast', async () => {
  await typeName('二次')
  confirmButton().click()
  confirmButton().click()
  await settled()
  expect(saves).toHaveLength(1)
  saves[0].answer()
  await settled()
  expect(open.value).toBe(false)
  confirmButton().click() // still on screen while it fades out
  await settled()
  expect(saves).toHaveLength(1)
  expect(toasts('success')).toEqual(['收藏成功'])
  expect(toasts('error')).toEqual([])
})

test('after a refusal the next press saves again', async () => {
  invoke.mockImplementationOnce(() => Promise.reject('写入文件失败: Permission denied (os error 13)'))
  vi.spyOn(console, 'error').mockImplementation(() => {})
  await typeName('a')
  confirmButton().click()
  await settled()
  expect(toasts('error')).toEqual(['收藏失败: 保存收藏失败: 写入文件失败: Permission denied (os error 13)'])
  expect(open.value).toBe(true)
  confirmButton().click()
  await settled()
  expect(saves).toHaveLength(1)
})
