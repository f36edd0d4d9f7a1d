import { afterEach, describe, expect, test, vi } from 'vitest'
import { invoke } from '../../../web/src/native/invoke.js'
import { commands, getStartupLatex } from '../../../web/src/native/commands.js'

vi.mock('../../../web/src/native/invoke.js', () => ({ invoke: vi.fn() }))

afterEach(() => {
  vi.restoreAllMocks()
  invoke.mockReset()
})

describe('saveSvg', () => {
  test('sends save_svg with svg and latex and resolves with the path', async () => {
    invoke.mockResolvedValue('/out/a.svg')
    await expect(commands.saveSvg('<svg/>', 'x')).resolves.toBe('/out/a.svg')
    expect(invoke).toHaveBeenCalledExactlyOnceWith('save_svg', { svg: '<svg/>', latex: 'x' })
  })

  test('a rejection is logged and thrown with the prefix', async () => {
    invoke.mockRejectedValue('没传路径')
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    await expect(commands.saveSvg('<svg/>', 'x')).rejects.toThrow(new Error('保存SVG失败: 没传路径'))
    expect(error).toHaveBeenCalledExactlyOnceWith('保存SVG失败:', '没传路径')
  })
})

describe('the other wrappers', () => {
  const favorites = [{ name: 'a', latex: 'x' }]
  test.each([
    {
      wrapper: 'savePng',
      values: ['iVBOR'],
      command: 'save_png',
      args: { pngData: 'iVBOR' },
      reply: 'PNG文件已保存到: /d/f.png',
    },
    { wrapper: 'loadFavorites', values: [], command: 'load_favorites', args: {}, reply: favorites },
    {
      wrapper: 'saveFavorite',
      values: ['a', 'x'],
      command: 'save_favorite',
      args: { name: 'a', latex: 'x' },
      reply: null,
    },
    {
      wrapper: 'saveAllFavorites',
      values: [favorites],
      command: 'save_all_favorites',
      args: { favorites },
      reply: null,
    },
  ])(
    '$wrapper sends $command with its keys and resolves with the reply',
    async ({ wrapper, values, command, args, reply }) => {
      invoke.mockResolvedValue(reply)
      await expect(commands[wrapper](...values)).resolves.toEqual(reply)
      expect(invoke).toHaveBeenCalledExactlyOnceWith(command, args)
    },
  )

  test.each([
    { wrapper: 'savePng', values: ['a'], prefix: '保存PNG失败' },
    { wrapper: 'loadFavorites', values: [], prefix: '加载收藏失败' },
    { wrapper: 'saveFavorite', values: ['a', 'x'], prefix: '保存收藏失败' },
    { wrapper: 'saveAllFavorites', values: [[]], prefix: '保存收藏列表失败' },
  ])(
    '$wrapper: a rejection is logged with "$prefix:" and thrown with "$prefix: "',
    async ({ wrapper, values, prefix }) => {
      invoke.mockRejectedValue('解析JSON失败: trailing characters at line 1 column 3')
      const error = vi.spyOn(console, 'error').mockImplementation(() => {})
      await expect(commands[wrapper](...values)).rejects.toThrow(
        new Error(`${prefix}: 解析JSON失败: trailing characters at line 1 column 3`),
      )
      expect(error).toHaveBeenCalledExactlyOnceWith(
        `${prefix}:`,
        '解析JSON失败: trailing characters at line 1 column 3',
      )
    },
  )
})

describe('getStartupLatex', () => {
  test('asks get_startup_latex with no arguments and passes a rejection on unchanged', async () => {
    invoke.mockResolvedValueOnce(' x')
    await expect(getStartupLatex()).resolves.toBe(' x')
    expect(invoke).toHaveBeenCalledWith('get_startup_latex', {})
    invoke.mockRejectedValueOnce('gone')
    await expect(getStartupLatex()).rejects.toBe('gone')
  })
})
