import { readFileSync } from 'node:fs'
import { afterEach, describe, expect, test, vi } from 'vitest'
import { loadColorData } from '../../../web/src/data/colorData.js'
import { MENU_COLORS } from '../../../web/src/editor/menuColors.js'

const FILE = new URL('../../../web/public/formulaData/formulaSelectColorData.json', import.meta.url)
const raw = readFileSync(FILE)

afterEach(() => {
  vi.unstubAllGlobals()
})

describe('formulaSelectColorData.json', () => {
  test('is UTF-8 without a byte-order mark, indented by four blanks, with CRLF line ends', () => {
    expect([...raw.subarray(0, 3)]).not.toEqual([0xef, 0xbb, 0xbf])
    const text = raw.toString('utf8')
    expect(text.replace(/\r\n/g, '')).not.toMatch(/[\r\n]/)
    expect(text).toBe(JSON.stringify(JSON.parse(text), null, 4).replace(/\n/g, '\r\n'))
  })

  test("holds the editor menu's sixteen colours in its order, each code equal to its colour", () => {
    const entries = JSON.parse(raw)
    expect(entries.every((entry) => Object.keys(entry).join() === 'color,code' && entry.code === entry.color)).toBe(
      true,
    )
    expect(entries.map((entry) => entry.color)).toEqual([...new Set(Object.values(MENU_COLORS))])
    expect(entries.every((entry) => /^#[0-9A-F]{6}$/.test(entry.color))).toBe(true)
  })
})

test('the loader fetches the file from /formulaData/ and parses it', async () => {
  const fetch = vi.fn(async () => new Response(raw))
  vi.stubGlobal('fetch', fetch)
  const entries = await loadColorData()
  expect(fetch).toHaveBeenCalledExactlyOnceWith('/formulaData/formulaSelectColorData.json')
  expect(entries).toHaveLength(16)
  expect(entries[6]).toEqual({ color: '#13A7EC', code: '#13A7EC' })
})
