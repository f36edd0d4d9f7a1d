// @vitest-environment jsdom
// The category list is made once the page is idle; a pointer on its
// trigger before then makes it at once and opens it.
import { afterEach, expect, test, vi } from 'vitest'
import { createApp, h, nextTick } from 'vue'
import SymbolPalette from '../../../web/src/components/Symbol.vue'
import { startIdleWork } from '../../../web/src/idle/idleQueue.js'

const CATEGORIES = [
  { category: '基础数学', groups: [{ groupLabel: '基础数学', items: [{ symbol: '±', name: '正负', code: '\\pm' }] }] },
  { category: '希腊字母', groups: [{ groupLabel: '小写', items: [{ symbol: 'α', name: 'alpha', code: '\\alpha' }] }] },
]
vi.mock('../../../web/src/data/formulaData.js', () => ({
  loadFormulaData: () => Promise.resolve(structuredClone(CATEGORIES)),
}))

let app
async function mount() {
  const root = document.createElement('div')
  document.body.append(root)
  app = createApp({ render: () => h(SymbolPalette) })
  app.mount(root)
  await settle()
}
afterEach(() => {
  app?.unmount()
  document.body.innerHTML = ''
})

// Enough view updates, frames and timers for the list to open (its delay
// is 150 ms) or for an idle slot to pass.
async function settle(ms = 0) {
  for (let round = 0; round < 4; round++) {
    await nextTick()
    await new Promise((resolve) => setTimeout(resolve, ms / 4 + 25))
  }
}

const trigger = () => document.querySelector('.symbol-box .el-dropdown-link')
const entries = () => [...document.querySelectorAll('.el-dropdown-menu__item')].map((e) => e.textContent.trim())
const listShown = () => {
  const popper = document.querySelector('.el-dropdown__popper')
  return Boolean(popper) && popper.style.display !== 'none'
}

// Runs before the idle queue starts: the module keeps its state.
test('before the page is idle the trigger stands alone; a pointer on it opens the list', async () => {
  await mount()
  expect(trigger().textContent.trim()).toBe('基础数学')
  expect(entries()).toEqual([])
  trigger().closest('.el-dropdown').dispatchEvent(new Event('pointerenter'))
  await settle(300)
  expect(entries()).toEqual(['基础数学', '希腊字母'])
  expect(listShown()).toBe(true)
})

test('once the page is idle the list is made without a pointer, closed', async () => {
  await mount()
  expect(entries()).toEqual([])
  startIdleWork()
  await settle(200)
  expect(entries()).toEqual(['基础数学', '希腊字母'])
  expect(listShown()).toBe(false)
  expect(trigger().textContent.trim()).toBe('基础数学')
})
