// @vitest-environment jsdom
import html2canvas from 'html2canvas'
import katex from 'katex'
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest'
import formulaExport from '../../../web/src/export/index.js'
import { generatePng, RENDER_STYLE } from '../../../web/src/export/generatePng.js'
import { commands } from '../../../web/src/native/commands.js'
import { quietConsole, showField } from './exportPage.js'

vi.mock('html2canvas', () => ({ default: vi.fn() }))
vi.mock('../../../web/src/native/commands.js', () => ({ commands: { savePng: vi.fn() } }))

const PNG_BASE64 = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=='

// A canvas that answers toDataURL with the given text.
const fakeCanvas = (dataUrl) => ({ toDataURL: vi.fn(() => dataUrl) })

let console_
let box
// The run, with the 500 ms pause passed at once.
async function run() {
  const running = generatePng()
  await vi.runAllTimersAsync()
  await running
}

beforeEach(() => {
  vi.useFakeTimers()
  window.alert = vi.fn()
  box = { width: 120.5, height: 80 }
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(() => box)
  html2canvas.mockReset().mockResolvedValue(fakeCanvas(`data:image/png;base64,${PNG_BASE64}`))
  commands.savePng.mockReset().mockResolvedValue('PNG文件已保存到: /home/u/Desktop/formula_1.png')
  console_ = quietConsole()
})
afterEach(() => {
  vi.useRealTimers()
  vi.restoreAllMocks()
})

test('the export object holds generateSvg first, then generatePng', () => {
  expect(Object.keys(formulaExport)).toEqual(['generateSvg', 'generatePng'])
  expect(formulaExport.generatePng).toBe(generatePng)
})

describe('a blank formula', () => {
  test.each([{ value: '' }, { value: ' \n\t\u3000' }, { value: undefined }])(
    '$value: warning and alert, nothing rendered or sent',
    async ({ value }) => {
      showField(value)
      const render = vi.spyOn(katex, 'render')
      await run()
      expect(console_.warn).toHaveBeenCalledExactlyOnceWith('没有输入LaTeX公式')
      expect(window.alert).toHaveBeenCalledExactlyOnceWith('请输入LaTeX公式')
      expect(render).not.toHaveBeenCalled()
      expect(html2canvas).not.toHaveBeenCalled()
      expect(commands.savePng).not.toHaveBeenCalled()
    },
  )
})

describe('a run that saves', () => {
  test('renders the untrimmed formula, rasterises at scale 2 on transparency and sends the text behind the comma', async () => {
    showField(' \\bm{x}^2 ')
    const render = vi.spyOn(katex, 'render')
    const styleSet = vi.spyOn(CSSStyleDeclaration.prototype, 'setProperty')
    let seen
    html2canvas.mockImplementation(async (element, options) => {
      const wrapper = element.parentElement
      // What the page copy keeps: the head, the body and the picture's branch.
      const kept = [document.head, document.body, wrapper, element, element.firstElementChild]
      const ignored = [...kept, document.getElementById('demo-field')].map((node) => options.ignoreElements(node))
      seen = { element, options, wrapper, wrapperParent: wrapper.parentElement, ignored }
      return fakeCanvas(`data:image/png;base64,${PNG_BASE64}`)
    })
    await run()

    expect(render).toHaveBeenCalledExactlyOnceWith(' \\bm{x}^2 ', seen.element, {
      displayMode: true,
      throwOnError: false,
    })
    expect(seen.wrapperParent).toBe(document.body)
    expect(seen.wrapper.attributes.length).toBe(0)
    // As set, in order (jsdom's style parser drops the unquoted family name).
    expect(styleSet.mock.calls).toEqual(RENDER_STYLE)
    const { ignoreElements: _, ...options } = seen.options
    expect(options).toEqual({
      backgroundColor: null,
      scale: 2,
      useCORS: true,
      allowTaint: true,
      logging: true,
      width: 120.5,
      height: 80,
      x: 0,
      y: 0,
    })
    expect(seen.ignored).toEqual([false, false, false, false, false, true])
    expect(commands.savePng).toHaveBeenCalledExactlyOnceWith(PNG_BASE64)
    expect(console_.log.mock.calls).toEqual([
      ['正在渲染LaTeX公式为PNG:', ' \\bm{x}^2 '],
      ['生成的PNG数据长度:', PNG_BASE64.length],
      ['PNG保存结果:', 'PNG文件已保存到: /home/u/Desktop/formula_1.png'],
    ])
    expect(window.alert).toHaveBeenCalledExactlyOnceWith(
      'PNG文件已成功生成！\nPNG文件已保存到: /home/u/Desktop/formula_1.png',
    )
    expect(seen.wrapper.isConnected).toBe(false)
  })

  test('the picture is taken only after the 500 ms pause', async () => {
    showField('x')
    const running = generatePng()
    await vi.advanceTimersByTimeAsync(499)
    expect(html2canvas).not.toHaveBeenCalled()
    await vi.advanceTimersByTimeAsync(1)
    expect(html2canvas).toHaveBeenCalledOnce()
    await running
  })

  test.each([
    { measured: { width: 0, height: 0 }, size: { width: 400, height: 100 } },
    { measured: { width: 0, height: 50 }, size: { width: 400, height: 50 } },
    { measured: { width: 30, height: 0 }, size: { width: 30, height: 100 } },
  ])(
    'a box of $measured.width x $measured.height is captured as $size.width x $size.height',
    async ({ measured, size }) => {
      box = measured
      showField('x')
      await run()
      expect(html2canvas.mock.calls[0][1]).toMatchObject(size)
    },
  )

  test('an unparsable formula is rendered as KaTeX shows errors, not thrown', async () => {
    showField('\\frac{')
    let markup
    html2canvas.mockImplementation(async (element) => {
      markup = element.innerHTML
      return fakeCanvas(`data:image/png;base64,${PNG_BASE64}`)
    })
    await run()
    expect(markup).toContain('katex-error')
    expect(commands.savePng).toHaveBeenCalledOnce()
  })
})

describe('failures end in one report and leave no wrapper', () => {
  const wrappersLeft = () => document.body.children.length - 1 // the field stays

  test.each([
    { name: 'no comma in the data', dataUrl: 'data:image/png;base64', shown: '未生成有效的PNG数据' },
    { name: 'nothing behind the comma', dataUrl: 'data:,', shown: '未生成有效的PNG数据' },
  ])('$name: "$shown", nothing sent', async ({ dataUrl, shown }) => {
    html2canvas.mockResolvedValue(fakeCanvas(dataUrl))
    showField('x')
    await run()
    expect(commands.savePng).not.toHaveBeenCalled()
    expect(console_.error.mock.calls[0][0]).toBe('生成PNG时出错:')
    expect(window.alert).toHaveBeenCalledExactlyOnceWith(`生成PNG失败: ${shown}`)
    expect(wrappersLeft()).toBe(0)
  })

  test.each([
    {
      name: 'html2canvas rejects with a text',
      failure: () => Promise.reject('Unable to find element in cloned iframe'),
      shown: 'Canvas渲染失败: Unable to find element in cloned iframe',
    },
    {
      name: 'html2canvas rejects with an error',
      failure: () => Promise.reject(new TypeError('bad')),
      shown: 'Canvas渲染失败: TypeError: bad',
    },
    {
      name: 'the canvas throws',
      failure: async () => ({
        toDataURL: () => {
          throw new DOMException('tainted', 'SecurityError')
        },
      }),
      shown: 'Canvas渲染失败: SecurityError: tainted',
    },
  ])('$name: "$shown", nothing sent', async ({ failure, shown }) => {
    html2canvas.mockImplementation(failure)
    showField('x')
    await run()
    expect(commands.savePng).not.toHaveBeenCalled()
    expect(window.alert).toHaveBeenCalledExactlyOnceWith(`生成PNG失败: ${shown}`)
    expect(wrappersLeft()).toBe(0)
  })

  test('KaTeX throwing fails the raster step too', async () => {
    vi.spyOn(katex, 'render').mockImplementation(() => {
      throw new Error('gone')
    })
    showField('x')
    await run()
    expect(window.alert).toHaveBeenCalledExactlyOnceWith('生成PNG失败: Canvas渲染失败: Error: gone')
    expect(wrappersLeft()).toBe(0)
  })

  test('a refused save shows the wrapper message', async () => {
    commands.savePng.mockRejectedValue(new Error('保存PNG失败: 无法获取桌面目录'))
    showField('x')
    await run()
    expect(console_.error).toHaveBeenCalledWith('生成PNG时出错:', new Error('保存PNG失败: 无法获取桌面目录'))
    expect(window.alert).toHaveBeenCalledExactlyOnceWith('生成PNG失败: 保存PNG失败: 无法获取桌面目录')
    expect(console_.log).not.toHaveBeenCalledWith('PNG保存结果:', expect.anything())
    expect(wrappersLeft()).toBe(0)
  })
})
