import { afterEach, beforeEach, expect, test, vi } from 'vitest'

// A fresh module per test: it keeps the loads started early.
let preloadFormulaData, loadFormulaData, fetch
beforeEach(async () => {
  vi.resetModules()
  fetch = vi.fn(async (url) => new Response(JSON.stringify({ url })))
  vi.stubGlobal('fetch', fetch)
  ;({ preloadFormulaData, loadFormulaData } = await import('../../../web/src/data/formulaData.js'))
})
afterEach(() => vi.unstubAllGlobals())

test('a load fetches the file from /formulaData/ and parses it', async () => {
  expect(await loadFormulaData('latex_form.json')).toEqual({ url: '/formulaData/latex_form.json' })
  expect(fetch).toHaveBeenCalledTimes(1)
})

test('a load started early is taken by the first load of that file only', async () => {
  preloadFormulaData('latex_form.json')
  expect(fetch).toHaveBeenCalledTimes(1)
  expect(await loadFormulaData('latex_form.json')).toEqual({ url: '/formulaData/latex_form.json' })
  expect(fetch).toHaveBeenCalledTimes(1)
  await loadFormulaData('latex_form.json')
  await loadFormulaData('symbolData_generated.json')
  expect(fetch).toHaveBeenCalledTimes(3)
})

test('an early load that fails rejects the load that takes it, and nothing before', async () => {
  fetch.mockRejectedValueOnce(new Error('gone'))
  const unhandled = vi.fn()
  process.on('unhandledRejection', unhandled)
  try {
    preloadFormulaData('symbolData_generated.json')
    await new Promise((resolve) => setTimeout(resolve, 10))
    expect(unhandled).not.toHaveBeenCalled()
    await expect(loadFormulaData('symbolData_generated.json')).rejects.toThrow('gone')
  } finally {
    process.off('unhandledRejection', unhandled)
  }
})
