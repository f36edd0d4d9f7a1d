import { defineStore } from 'pinia'
import { toRaw } from 'vue'
import { commands } from '../native/commands.js'
import { listWithout, occurrenceOf, withoutFavorite } from './withoutFavorite.js'

// The start-up load of each store while it runs: a name to add is checked
// against the list once that has arrived.
const loading = new WeakMap()

// Another instance saved between the deletion's read and its write. With
// several instances saving without a pause, one try in ten may get through;
// each takes a few milliseconds, so a thousand in a row mean one that never
// ends.
const REMOVE_ATTEMPTS = 1000
// The native refusal's text.
const changedMeanwhile = (failure) => failure.message.endsWith(' changed since it was last read')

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
    // so that favourites another running instance added are kept. The
    // native side refuses the write when the file changed after that read;
    // it is then read again. A file that is missing (it reads as empty) or
    // cannot be read gets what the popover shows: the page's list less the
    // entry.
    async remove(index) {
      const entry = toRaw(this.favorites[index])
      if (!entry) return
      let occurrence
      for (let attempt = 1; ; attempt++) {
        const stored = await commands.loadFavorites().catch(() => [])
        if (attempt === 1) {
          const list = toRaw(this.favorites)
          const at = list.indexOf(entry)
          if (at < 0) return // a second click on the same entry
          occurrence = occurrenceOf(list, at)
          this.favorites = listWithout(list, at)
        }
        const kept = stored.length ? withoutFavorite(stored, entry, occurrence) : toRaw(this.favorites)
        if (kept === stored) return
        try {
          await commands.saveAllFavorites(kept)
          return
        } catch (failure) {
          if (!changedMeanwhile(failure) || attempt === REMOVE_ATTEMPTS) throw failure
        }
      }
    },

    async saveAll() {
      await commands.saveAllFavorites(this.favorites)
    },
  },
})
