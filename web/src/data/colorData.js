// The picker's sixteen colours, as { color, code } entries in swatch order.
export async function loadColorData() {
  const response = await fetch('/formulaData/formulaSelectColorData.json')
  return response.json()
}
