// The navigator's tree: the estimator's tab groups with the module views put in their places.

/** Inserts `ids` right after `after` in the group that holds it; false when no group does. */
function insertAfter(groups, after, ids) {
  const g = groups.find(([, list]) => list.includes(after));
  if (!g) return false;
  g[1].splice(g[1].indexOf(after) + 1, 0, ...ids);
  return true;
}

/**
 * The groups [name, ids] of the navigator, from the estimator's groups and the module views that
 * this program has (`modules`, a set of view ids).
 */
export function navTree(estimatorGroups, modules) {
  const groups = estimatorGroups.map(([n, ids]) => [n, [...ids]]);
  const has = (id) => modules.has(id);
  if (has('bim')) groups.splice(1, 0, ['BIM', ['bim']]);
  if (has('docs')) {
    const g = groups.find(([n]) => n.startsWith('Dokumen'));
    if (g) g[1].unshift('docs');
    else groups.push(['Dokumen', ['docs']]);
  }
  if (has('kon') && !insertAfter(groups, 'ter', ['kon'])) groups.push(['Keuangan', ['kon']]);
  for (const [id, name] of [['kal', 'Kalkulator lapangan'], ['nil', 'Estimasi & penilaian'], ['hrg', 'Harga & sumber']]) {
    if (has(id) && !insertAfter(groups, 'hsd', [id])) groups.push([name, [id]]);
  }
  if (has('ukur') && !insertAfter(groups, 'vol', ['ukur'])) groups.push(['Galian & urugan lahan', ['ukur']]);
  return groups;
}

/** Labels of the module views in the navigator and the status bar. */
export const VIEW_LABELS = {
  bim: 'Model 3D & BOQ',
  docs: 'Pusat Dokumen',
  kon: 'Keuangan proyek',
  kal: 'Kalkulator lapangan',
  nil: 'Estimasi & penilaian',
  hrg: 'Harga & sumber',
  ukur: 'Galian & urugan lahan',
};

/** Names of the visible view in the status bar. */
export const STATUS_NAMES = { ...VIEW_LABELS, bim: 'BIM · Model 3D & BOQ', help: 'Panduan' };
