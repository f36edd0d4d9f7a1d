// @vitest-environment jsdom
import { afterEach, describe, expect, test } from 'vitest'
import editorLocale from '../../../web/src/editor/setLocale.js'

function fakeEditor() {
  const element = { strings: { 'zh-cn': { 'menu.copy': '复制' }, en: {} }, locale: 'en' }
  window.MathfieldElement = element
  return element
}

afterEach(() => {
  delete window.MathfieldElement
})

describe('setLocale', () => {
  test('fills the Insert submenu texts into zh-cn and switches to it', () => {
    const editor = fakeEditor()
    editorLocale.setLocale()
    expect(editor.locale).toBe('zh-cn')
    expect(editor.strings['zh-cn']).toMatchObject({
      'menu.copy': '复制',
      'menu.insert': '插入',
      'menu.insert.heading-calculus': '微积分',
      'menu.insert.heading-complex-numbers': '复数',
      'menu.insert.log-base': '以a为底的对数',
      'menu.insert.nth-derivative': 'n阶导数',
      'menu.insert.sum': '求和',
    })
    expect(Object.keys(editor.strings['zh-cn'])).toHaveLength(20)
  })

  test('mends the matrix entries whose library texts contradict what they do', () => {
    const editor = fakeEditor()
    editorLocale.setLocale()
    expect(editor.strings['zh-cn']).toMatchObject({
      'menu.array.add row above': '在上方添加行',
      'menu.array.add row below': '在下方添加行',
      'menu.array.add column after': '在后面添加列',
    })
  })

  test('another locale still fills zh-cn, and is the one set', () => {
    const editor = fakeEditor()
    editorLocale.setLocale('en')
    expect(editor.locale).toBe('en')
    expect(editor.strings['zh-cn']['menu.insert']).toBe('插入')
    expect(editor.strings.en).toEqual({})
  })

  test('without the editor library nothing happens', () => {
    expect(() => editorLocale.setLocale()).not.toThrow()
    expect(window.MathfieldElement).toBeUndefined()
  })
})

test('with the real editor library the menu label reads 插入', async () => {
  const { MathfieldElement } = await import('../../../node_modules/mathlive/mathlive.mjs')
  editorLocale.setLocale()
  expect(MathfieldElement.locale).toBe('zh-cn')
  expect(MathfieldElement.strings['zh-cn']['menu.insert']).toBe('插入')
  // The library's own Chinese texts stay, its correct matrix entries too.
  expect(MathfieldElement.strings['zh-cn']['menu.copy']).toBeTruthy()
  expect(MathfieldElement.strings['zh-cn']['menu.array.add column before']).toBe('在前面添加列')
  expect(MathfieldElement.strings['zh-cn']['menu.array.delete row']).toBe('删除行')
  expect(MathfieldElement.strings['zh-cn']['menu.array.delete column']).toBe('删除列')
})
