// @vitest-environment jsdom
import { convertLatexToMarkup } from 'mathlive'
import { createPinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest'
import { createApp, h, nextTick } from 'vue'
import FavoriteList from '../../../web/src/components/FavoriteList.vue'
import { invoke } from '../../../web/src/native/invoke.js'
import { useFavoritesStore } from '../../../web/src/stores/favorites.js'

vi.mock('../../../web/src/native/invoke.js', () => ({ invoke: vi.fn() }))

let file
let app
let chosen
let store

// The native side keeps the file in memory.
function fakeNative(cmd, args) {
  if (cmd === 'load_favorites') return Promise.resolve(JSON.parse(JSON.stringify(file)))
  if (cmd === 'save_all_favorites') file = JSON.parse(JSON.stringify(args.favorites))
  return Promise.resolve(null)
}

async function mountWith(records) {
  file = records
  invoke.mockImplementation(fakeNative)
  chosen = []
  const root = document.createElement('div')
  document.body.append(root)
  const pinia = createPinia()
  app = createApp({ render: () => h(FavoriteList, { onTemplateClick: (latex) => chosen.push(latex) }) })
  app.use(pinia)
  app.mount(root)
  store = useFavoritesStore(pinia)
  await store.load()
  await settle()
}

// Enough view updates and animation frames for a preview pass to finish.
async function settle() {
  for (let round = 0; round < 5; round++) {
    await nextTick()
    await new Promise((resolve) => requestAnimationFrame(resolve))
  }
}

const $ = (css) => document.querySelector(css)
const $$ = (css) => [...document.querySelectorAll(css)]
const names = () => $$('.favorite-title').map((title) => title.textContent)
const previews = () => $$('.fav-math-wrapper').map((holder) => holder.innerHTML)
const popoverShown = () => $('.el-popover').style.display !== 'none'

async function toggle() {
  $('.item-box').click()
  await settle()
}

beforeEach(() => {
  document.body.innerHTML = ''
})
afterEach(() => {
  app.unmount()
  invoke.mockReset()
})

const three = [
  { name: 'one', latex: 'a^2' },
  { name: 'two', latex: '\\frac{1}{2}' },
  { name: 'three', latex: '\\sqrt{x}' },
]

test('the item box: the star, "收藏" and the arrow', async () => {
  await mountWith([])
  expect($('.item-box .math-name').textContent).toBe('收藏')
  expect($$('.item-box .el-icon').length).toBe(2)
})

test('no favourites: the empty state "暂无收藏公式"', async () => {
  await mountWith([])
  await toggle()
  expect(popoverShown()).toBe(true)
  expect($('.el-empty__description').textContent.trim()).toBe('暂无收藏公式')
  expect($('.favorite-items')).toBeNull()
})

test('opening fills each holder with its own preview; names are plain text', async () => {
  await mountWith([...three, { name: '<b>bold</b> & <i>', latex: 'x' }])
  expect(previews().every((markup) => markup === '')).toBe(true)
  await toggle()
  expect(names()).toEqual(['one', 'two', 'three', '<b>bold</b> & <i>'])
  expect($$('.favorite-title b')).toEqual([])
  expect(previews()).toEqual(['a^2', '\\frac{1}{2}', '\\sqrt{x}', 'x'].map((latex) => convertLatexToMarkup(latex)))
  expect($$('.fav-math-wrapper').map((holder) => holder.style.cursor)).toEqual(Array(4).fill('pointer'))
})

test('a click on a preview emits its formula once and closes the popover', async () => {
  await mountWith(three)
  await toggle()
  $$('.fav-math-button')[1].click()
  await settle()
  expect(chosen).toEqual(['\\frac{1}{2}'])
  expect(popoverShown()).toBe(false)
  expect(store.favorites).toEqual(three)
})

describe('deleting', () => {
  test('the second of three: the others keep their names and previews, the popover stays open', async () => {
    await mountWith(three)
    await toggle()
    $$('.delete-btn')[1].click()
    await settle()
    expect(chosen).toEqual([])
    expect(popoverShown()).toBe(true)
    expect(names()).toEqual(['one', 'three'])
    expect(previews()).toEqual([convertLatexToMarkup('a^2'), convertLatexToMarkup('\\sqrt{x}')])
    expect(file).toEqual([three[0], three[2]])
  })

  test('a double click deletes the one entry under the pointer, not the one that moves up', async () => {
    await mountWith(three)
    await toggle()
    const press = (detail) => $$('.delete-btn')[0].dispatchEvent(new MouseEvent('click', { bubbles: true, detail }))
    press(1)
    await settle()
    press(2)
    await settle()
    expect(names()).toEqual(['two', 'three'])
    expect(file).toEqual([three[1], three[2]])
  })

  test('the last one: the empty state, the popover open, the empty list written', async () => {
    await mountWith([three[0]])
    await toggle()
    $('.delete-btn').click()
    await settle()
    expect(popoverShown()).toBe(true)
    expect($('.el-empty__description').textContent.trim()).toBe('暂无收藏公式')
    expect(file).toEqual([])
  })
})

test('a favourite added while closed gets its preview at the next opening', async () => {
  await mountWith([three[0]])
  await toggle()
  await toggle()
  store.favorites.push(three[1])
  await settle()
  expect(previews()[1]).toBe('')
  await toggle()
  expect(previews()).toEqual([convertLatexToMarkup('a^2'), convertLatexToMarkup('\\frac{1}{2}')])
})

describe('a long list: only the entries near the visible part are drawn', () => {
  const many = Array.from({ length: 10_000 }, (_, i) => ({ name: `f${i}`, latex: `x^{${i}}` }))
  const indices = () => $$('.favorite-item').map((row) => Number(row.dataset.index))
  const padding = () => ['paddingTop', 'paddingBottom'].map((side) => parseFloat($('.favorite-items').style[side]))

  // jsdom lays nothing out: the scroll position is the one a test gives.
  async function scrollTo(top) {
    const wrap = $('.el-scrollbar__wrap')
    Object.defineProperty(wrap, 'scrollTop', { value: top, configurable: true })
    wrap.dispatchEvent(new Event('scroll'))
    await settle()
  }

  test('at the top, in the middle and at the end: names and previews of the entries there', async () => {
    await mountWith(many)
    await toggle()
    const first = indices()
    expect(first[0]).toBe(0)
    expect(first.length).toBeLessThan(20)
    const [top, bottom] = padding()
    expect(top).toBe(0)
    // The paddings and the drawn entries make up the whole list's height.
    expect(bottom).toBeGreaterThan(9_900 * 100)

    for (const at of [0.5, 1]) {
      await scrollTo(bottom * at)
      const drawn = indices()
      expect(drawn.length).toBeLessThan(20)
      expect(drawn).toEqual(Array.from({ length: drawn.length }, (_, k) => drawn[0] + k))
      expect(names()).toEqual(drawn.map((i) => `f${i}`))
      expect(previews()).toEqual(drawn.map((i) => convertLatexToMarkup(`x^{${i}}`)))
      expect(padding()[0]).toBeGreaterThan(0)
    }
    expect(indices().at(-1)).toBe(9_999)
    expect(padding()[1]).toBe(0)
  })

  test('deleting one in the middle: the entries after it move up with their own previews', async () => {
    await mountWith(many)
    await toggle()
    await scrollTo(500_000)
    const drawn = indices()
    const victim = drawn[3]
    $$('.delete-btn')[3].click()
    await settle()
    expect(chosen).toEqual([])
    expect(file.length).toBe(9_999)
    expect(file[victim]).toEqual(many[victim + 1])
    expect(indices()).toEqual(drawn)
    expect(names()).toEqual(drawn.map((i) => `f${i < victim ? i : i + 1}`))
    expect(previews()).toEqual(drawn.map((i) => convertLatexToMarkup(`x^{${i < victim ? i : i + 1}}`)))
  })

  test('a click on a drawn entry far down the list inserts that entry', async () => {
    await mountWith(many)
    await toggle()
    await scrollTo(1e9)
    $$('.fav-math-button').at(-1).click()
    await settle()
    expect(chosen).toEqual(['x^{9999}'])
  })
})
