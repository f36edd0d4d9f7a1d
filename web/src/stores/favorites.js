import { defineStore } from 'pinia'
import { toRaw } from 'vue'
import { commands } from '../native/commands.js'
import { listWithout, occurrenceOf, withoutFavorite } from './withoutFavorite.js'

// The start-up load of each store while it runs: a name to add is checked
// against the list once that has arrived.
const loading = new WeakMap()

// The user's favourites while the page runs; every change goes to the file.
export const useFavoritesStore = defineStore('favorites', {
  state: () => ({ favorites: [] }),
  actions: {
    async load() {
      const list = commands.loadFavorites()
      loading.set(this, list)
      this.favorites = await list
    },

    // Names are compared exactly: case and blanks count. The entry joins the
    // list only once the file holds it.
    async add(name, latex) {
      await loading.get(this)?.catch(() => {}) // a failed load has been logged
      if (this.favorites.some((entry) => entry.name === name)) throw new Error('公式名称已存在')
      await commands.saveFavorite(name, latex)
      this.favorites.push({ name, latex })
    },

    // The file is read again rather than overwritten with this page's list,
    // so that favourites another running instance added are kept. List and
    // file then change in one step: a favourite saved elsewhere between the
    // read and the write would be lost, and nothing of the page's own work
    // (the popover's redraw) runs in between. A file that cannot be read
    // stays as it is, and so does the list.
    async remove(index) {
      const entry = toRaw(this.favorites[index])
      if (!entry) return
      const stored = await commands.loadFavorites()
      const list = toRaw(this.favorites)
      const at = list.indexOf(entry)
      if (at < 0) return // a second click on the same entry
      const occurrence = occurrenceOf(list, at)
      this.favorites = listWithout(list, at)
      const kept = withoutFavorite(stored, entry, occurrence)
      if (kept !== stored) await commands.saveAllFavorites(kept)
    },

    async saveAll() {
      await commands.saveAllFavorites(this.favorites)
    },
  },
})
