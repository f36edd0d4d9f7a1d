// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest'
import editorEvents from '../../../web/src/editor/addListener.js'

// A stand-in for the math-field element: the members the wiring relies on.
function fakeField({ value = 'x+1', ranges = [[0, 0]], withInsert = true } = {}) {
  const field = document.createElement('div')
  field.id = 'demo-field'
  field.value = value
  field.selection = { ranges }
  field.getValue = vi.fn(() => value)
  field.executeCommand = vi.fn()
  if (withInsert) field.insert = vi.fn()
  document.body.append(field)
  return field
}

function key(field, init) {
  const event = new KeyboardEvent('keydown', { cancelable: true, ...init })
  field.dispatchEvent(event)
  return event
}

function copy(field, text) {
  const event = new Event('copy', { cancelable: true })
  let written
  if (text !== undefined) {
    Object.defineProperty(event, 'clipboardData', {
      value: { getData: () => text, setData: (type, value) => (written = { type, value }) },
    })
  }
  field.dispatchEvent(event)
  return { event, written }
}

function menu(field, id) {
  const event = new CustomEvent('menu-select', { cancelable: true, detail: { id } })
  field.dispatchEvent(event)
  return event
}

let onInput
let onSelection
beforeEach(() => {
  document.body.innerHTML = ''
  onInput = vi.fn()
  onSelection = vi.fn()
})
afterEach(() => {
  vi.restoreAllMocks()
})

function wire(options) {
  const field = fakeField(options)
  editorEvents.addListener(onInput, onSelection)
  return field
}

describe('wiring', () => {
  test('input reports the field value', () => {
    const field = wire({ value: '\\frac{a}{b}' })
    field.dispatchEvent(new Event('input'))
    expect(onInput).toHaveBeenCalledExactlyOnceWith('\\frac{a}{b}')
  })

  test.each([
    { ranges: [[0, 2]], expected: true },
    { ranges: [[3, 3]], expected: false },
    {
      ranges: [
        [1, 1],
        [0, 4],
      ],
      expected: false,
    },
    { ranges: [], expected: false },
    { ranges: undefined, expected: false },
  ])('selection-change with ranges $ranges reports $expected', ({ ranges, expected }) => {
    const field = wire({ ranges })
    field.dispatchEvent(new Event('selection-change'))
    expect(onSelection).toHaveBeenCalledExactlyOnceWith(expected)
  })

  test('blur reports false whatever is still selected', () => {
    const field = wire({ ranges: [[0, 2]] })
    field.dispatchEvent(new Event('blur'))
    expect(onSelection).toHaveBeenCalledExactlyOnceWith(false)
  })

  test('without onSelection the selection listeners do nothing', () => {
    const field = fakeField()
    editorEvents.addListener(onInput)
    expect(() => field.dispatchEvent(new Event('selection-change'))).not.toThrow()
  })

  test('without a field nothing is attached and nothing thrown', () => {
    expect(() => editorEvents.addListener(onInput, onSelection)).not.toThrow()
  })
})

describe('space key', () => {
  test.each([
    { name: 'space', init: { key: ' ', code: 'Space' }, text: '\\,' },
    { name: 'Shift+Space', init: { key: ' ', code: 'Space', shiftKey: true }, text: '\\;' },
    { name: 'Ctrl+Space', init: { key: ' ', code: 'Space', ctrlKey: true }, text: '\\,' },
    { name: 'code Space with another key', init: { key: 'a', code: 'Space' }, text: '\\,' },
    { name: 'a blank key on another code', init: { key: ' ', code: 'Numpad0' }, text: '\\,' },
  ])('$name inserts $text with default options', ({ init, text }) => {
    const field = wire()
    const event = key(field, init)
    expect(event.defaultPrevented).toBe(true)
    expect(field.insert).toHaveBeenCalledExactlyOnceWith(text)
  })

  test('other keys are left alone', () => {
    const field = wire()
    const event = key(field, { key: 'a', code: 'KeyA' })
    expect(event.defaultPrevented).toBe(false)
    expect(field.insert).not.toHaveBeenCalled()
  })

  test('while composing, or for a composing event, the input method gets the key', () => {
    const field = wire()
    const marked = key(field, { key: ' ', code: 'Space', isComposing: true })
    field.dispatchEvent(new Event('compositionstart'))
    const during = key(field, { key: ' ', code: 'Space' })
    field.dispatchEvent(new Event('compositionend'))
    const after = key(field, { key: ' ', code: 'Space' })
    expect([marked, during, after].map((e) => e.defaultPrevented)).toEqual([false, false, true])
    expect(field.insert).toHaveBeenCalledTimes(1)
  })

  test('without insert: the insert command, then its two-argument form', () => {
    const field = wire({ withInsert: false })
    field.executeCommand.mockImplementationOnce(() => {
      throw new Error('no selector arrays')
    })
    key(field, { key: ' ', code: 'Space' })
    expect(field.executeCommand.mock.calls).toEqual([[['insert', '\\,']], ['insert', '\\,']])
  })

  test('a failing insert loses the key silently', () => {
    const field = wire()
    field.insert.mockImplementation(() => {
      throw new Error('read-only')
    })
    const error = vi.spyOn(console, 'error')
    expect(key(field, { key: ' ', code: 'Space' }).defaultPrevented).toBe(true)
    expect(error).not.toHaveBeenCalled()
  })
})

describe('copy', () => {
  test.each([
    { input: '$$ \\bm{\\alpha} $$', expected: ' \\mathbf{\\alpha} ' },
    { input: '$$ \\bm{} $$', expected: ' \\bm{} ' },
    { input: '$$a$$b$$', expected: 'a$$b' },
    { input: 'x+1', expected: 'x+1' },
    { input: '$$', expected: '' },
  ])('$input reaches the clipboard as $expected', ({ input, expected }) => {
    const field = wire()
    const { event, written } = copy(field, input)
    expect(event.defaultPrevented).toBe(true)
    expect(written).toEqual({ type: 'text/plain', value: expected })
    expect(field.value).toBe('x+1')
  })

  test('without clipboard data the copy is cancelled and nothing written', () => {
    const field = wire()
    expect(copy(field, undefined).event.defaultPrevented).toBe(true)
  })

  test('a cut is not rewritten', () => {
    const field = wire()
    const event = new Event('cut', { cancelable: true })
    field.dispatchEvent(event)
    expect(event.defaultPrevented).toBe(false)
  })
})

describe('menu colours', () => {
  test.each([
    { id: 'color-dark-grey', color: '#666666' },
    { id: 'color-light-grey', color: '#D4D5D2' },
    { id: 'color-red', color: '#D8170A' },
    { id: 'color-blue', color: '#13A7EC' },
    { id: 'color-indigo', color: '#0B80F2' },
    { id: 'color-purple', color: '#6633CC' },
    { id: 'color-cyan', color: '#14CFCF' },
  ])('$id applies $color instead of the editor action', ({ id, color }) => {
    const field = wire()
    expect(menu(field, id).defaultPrevented).toBe(true)
    expect(field.executeCommand).toHaveBeenCalledExactlyOnceWith(['applyStyle', { color }])
  })

  test('every text colour of the editor menu has a colour', () => {
    const names = [
      'red',
      'orange',
      'yellow',
      'lime',
      'green',
      'teal',
      'cyan',
      'blue',
      'indigo',
      'purple',
      'magenta',
      'black',
      'dark-grey',
      'grey',
      'light-grey',
      'white',
    ]
    const field = wire()
    for (const name of names) expect(menu(field, `color-${name}`).defaultPrevented).toBe(true)
    expect(field.executeCommand).toHaveBeenCalledTimes(names.length)
  })

  test.each(['background-color-red', 'variant-style-bold', 'color-unknown', 'copy'])(
    '%s is left to the editor',
    (id) => {
      const field = wire()
      expect(menu(field, id).defaultPrevented).toBe(false)
      expect(field.executeCommand).not.toHaveBeenCalled()
      expect(field.insert).not.toHaveBeenCalled()
    },
  )
})

describe('menu styles', () => {
  test.each([
    {
      id: 'variant-style-up',
      ranges: [[0, 3]],
      latex: 'x+1',
      text: '\\mathrm{x+1}',
      options: [{ selectionMode: 'item' }],
    },
    {
      id: 'variant-style-italic',
      ranges: [[0, 3]],
      latex: 'x+1',
      text: '\\mathit{x+1}',
      options: [{ selectionMode: 'item' }],
    },
    { id: 'variant-style-up', ranges: [[0, 3]], latex: '', text: '\\mathrm{}', options: [] },
    {
      id: 'variant-style-italic',
      ranges: [[2, 2]],
      latex: 'x+1',
      text: '\\mathit{}',
      options: [{ selectionMode: 'item' }],
    },
  ])('$id over $ranges inserts $text', ({ id, ranges, latex, text, options }) => {
    const field = wire({ ranges, value: latex })
    expect(menu(field, id).defaultPrevented).toBe(true)
    expect(field.insert).toHaveBeenCalledExactlyOnceWith(text, ...options)
    if (ranges[0][0] !== ranges[0][1]) expect(field.getValue).toHaveBeenCalledWith(field.selection, 'latex')
    else expect(field.getValue).not.toHaveBeenCalled()
  })

  test('an unreadable selection warns and inserts the bare command', () => {
    const field = wire({ ranges: [[0, 3]] })
    field.getValue.mockImplementation(() => {
      throw new Error('no value')
    })
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
    menu(field, 'variant-style-up')
    expect(warn).toHaveBeenCalledWith('获取选中文本失败，将直接插入命令:', expect.any(Error))
    expect(field.insert).toHaveBeenCalledExactlyOnceWith('\\mathrm{}')
  })

  test('without insert: the insert command, and a step back when nothing is selected', () => {
    const field = wire({ withInsert: false, ranges: [[1, 1]] })
    field.executeCommand.mockImplementation((selector) => {
      if (selector[0] === 'move') throw new Error('no such command')
    })
    menu(field, 'variant-style-italic')
    expect(field.executeCommand.mock.calls).toEqual([[['insert', '\\mathit{}']], [['move', 'backward']]])
  })

  test('a failing insertion falls back to the bare command, and reports a second failure', () => {
    const field = wire({ ranges: [[0, 3]] })
    field.insert.mockImplementation(() => {
      throw new Error('refused')
    })
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    menu(field, 'variant-style-up')
    expect(field.insert.mock.calls).toEqual([['\\mathrm{x+1}', { selectionMode: 'item' }], ['\\mathrm{}']])
    expect(error.mock.calls.map(([text]) => text)).toEqual(['应用样式失败:', '降级插入也失败:'])
  })

  test('a field that is gone by then: cancelled, nothing more', () => {
    const field = wire({ ranges: [[0, 3]] })
    field.id = 'renamed'
    expect(menu(field, 'variant-style-up').defaultPrevented).toBe(true)
    expect(field.insert).not.toHaveBeenCalled()
  })
})
