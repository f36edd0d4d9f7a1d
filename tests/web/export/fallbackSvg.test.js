import katex from 'katex'
import { describe, expect, test, vi } from 'vitest'
import { fallbackSvg, wrapFallbackSvg } from '../../../web/src/export/fallbackSvg.js'

// Written out by hand, blank for blank, so that any drift in the generator shows.
const EXPECTED = `
            <svg xmlns="http://www.w3.org/2000/svg" width="100%" height="auto" viewBox="0 0 800 200">
                <defs>
                    <style>
                        .katex-display {
                            font-size: 1.2em;
                            text-align: center;
                            margin: 0;
                            padding: 20px;
                        }
                        .katex {
                            font-family: 'KaTeX_Main', 'Times New Roman', serif;
                            font-size: 1.2em;
                            line-height: 1.2;
                        }
                    </style>
                </defs>
                <foreignObject width="100%" height="100%" x="0" y="0">
                    <div xmlns="http://www.w3.org/1999/xhtml" class="katex-display">
                        MARKUP
                    </div>
                </foreignObject>
            </svg>
        `

describe('fallback SVG', () => {
  test('is the fixed text byte for byte, markup on line 20', () => {
    const text = wrapFallbackSvg('MARKUP')
    expect(text).toBe(EXPECTED)
    expect(text.split('\n')).toHaveLength(24)
    expect(text).not.toContain('\r')
  })

  test("wraps KaTeX's MathML of the formula", async () => {
    const markup = katex.renderToString('x^2', { displayMode: true, throwOnError: false, output: 'mathml' })
    expect(await fallbackSvg('x^2')).toBe(EXPECTED.replace('MARKUP', markup))
    expect(markup).toContain('<math')
  })

  test('a throwing KaTeX gives "KaTeX渲染失败: " and the exception', async () => {
    const spy = vi.spyOn(katex, 'renderToString').mockImplementation(() => {
      throw new TypeError('broken')
    })
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    await expect(fallbackSvg('x')).rejects.toThrow(new Error('KaTeX渲染失败: TypeError: broken'))
    expect(error).toHaveBeenCalledWith('KaTeX渲染失败:', expect.any(TypeError))
    spy.mockRestore()
    error.mockRestore()
  })
})
