import table from '../../../config/commands.json'
import { invoke } from './invoke.js'

const argumentKeys = new Map(table.map((command) => [command.name, command.args.map((arg) => arg.key)]))

function argumentsFor(name, values) {
  const keys = argumentKeys.get(name)
  if (!keys) throw new Error(`unknown command ${name}`)
  return Object.fromEntries(keys.map((key, index) => [key, values[index]]))
}

// A wrapper calls one command with its values in the order of the command's
// argument keys. A rejection (the command's error text) is logged and thrown
// again as an error that says what failed.
function wrapper(name, prefix) {
  return async (...values) => {
    const args = argumentsFor(name, values)
    try {
      return await invoke(name, args)
    } catch (rejection) {
      console.error(`${prefix}:`, rejection)
      throw new Error(`${prefix}: ${rejection}`)
    }
  }
}

export const commands = {
  saveSvg: wrapper('save_svg', '保存SVG失败'),
  savePng: wrapper('save_png', '保存PNG失败'),
  loadFavorites: wrapper('load_favorites', '加载收藏失败'),
  saveFavorite: wrapper('save_favorite', '保存收藏失败'),
  saveAllFavorites: wrapper('save_all_favorites', '保存收藏列表失败'),
}

// Read once at start; a rejection is left to the caller unchanged.
export function getStartupLatex() {
  return invoke('get_startup_latex', argumentsFor('get_startup_latex', []))
}
