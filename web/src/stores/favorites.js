import { defineStore } from 'pinia'
import { commands } from '../native/commands.js'
import { occurrenceOf, withoutFavorite } from './withoutFavorite.js'

// The user's favourites while the page runs; every change goes to the file.
export const useFavoritesStore = defineStore('favorites', {
  state: () => ({ favorites: [] }),
  actions: {
    async load() {
      this.favorites = await commands.loadFavorites()
    },

    // Names are compared exactly: case and blanks count. The entry joins the
    // list only once the file holds it.
    async add(name, latex) {
      if (this.favorites.some((entry) => entry.name === name)) throw new Error('公式名称已存在')
      await commands.saveFavorite(name, latex)
      this.favorites.push({ name, latex })
    },

    // The entry leaves the list at once. The file is read again rather than
    // overwritten with this page's list, so that favourites another running
    // instance added meanwhile are kept; a file that cannot be read is left
    // as it is.
    async remove(index) {
      if (index < 0 || index >= this.favorites.length) return
      const occurrence = occurrenceOf(this.favorites, index)
      const [entry] = this.favorites.splice(index, 1)
      const stored = await commands.loadFavorites()
      const kept = withoutFavorite(stored, entry, occurrence)
      if (kept !== stored) await commands.saveAllFavorites(kept)
    },

    async saveAll() {
      await commands.saveAllFavorites(this.favorites)
    },
  },
})
