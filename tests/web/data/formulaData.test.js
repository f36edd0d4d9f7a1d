import { afterEach, expect, test, vi } from 'vitest'
import { loadFormulaData, requestEarly } from '../../../web/src/data/formulaData.js'

afterEach(() => {
  vi.unstubAllGlobals()
})

const serving = (answer) => {
  const fetch = vi.fn(async (url) => answer(url))
  vi.stubGlobal('fetch', fetch)
  return fetch
}

test('a file requested early is fetched once, and its load takes that answer', async () => {
  const fetch = serving((url) => new Response(JSON.stringify([url])))
  requestEarly(['a.json', 'b.json'])
  expect(fetch.mock.calls.map(([url]) => url)).toEqual(['/formulaData/a.json', '/formulaData/b.json'])
  expect(await loadFormulaData('b.json')).toEqual(['/formulaData/b.json'])
  expect(await loadFormulaData('a.json')).toEqual(['/formulaData/a.json'])
  expect(fetch).toHaveBeenCalledTimes(2)
  // The early answer serves one load; another load fetches afresh.
  await loadFormulaData('a.json')
  expect(fetch).toHaveBeenCalledTimes(3)
})

test('a failed early request fails the load that takes it, not before', async () => {
  const unhandled = vi.fn()
  process.on('unhandledRejection', unhandled)
  serving(async () => new Response('<!doctype html>'))
  requestEarly(['broken.json'])
  await new Promise((resolve) => setTimeout(resolve, 20))
  expect(unhandled).not.toHaveBeenCalled()
  await expect(loadFormulaData('broken.json')).rejects.toThrow(SyntaxError)
  process.off('unhandledRejection', unhandled)
})
