// The symbol palette shows one category at a time: the groups of the first
// category of the chosen name, none when no category has it.
export function groupsOf(categories, name) {
  return categories.find((category) => category.category === name)?.groups ?? []
}
