// The shell's line icons: drawn on a 24 × 24 grid with round caps and joins, stroke 1.75, in the
// current text colour. A name outside the set draws "info".

const P = (d) => `<path d="${d}"/>`;
const C = (x, y, r) => `<circle cx="${x}" cy="${y}" r="${r}"/>`;
const R = (x, y, w, h, rx = 2) => `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${rx}"/>`;

const FILE = 'M14 3H6a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V9z M14 3v6h6';

const ICONS = {
  'file-plus': P(FILE) + P('M12 12v6 M9 15h6'),
  'folder-open': P('M3 7a2 2 0 0 1 2-2h4l2 2h6a2 2 0 0 1 2 2v1 M3 7v11a1 1 0 0 0 1 1h13l4-8H7l-4 8'),
  save: P('M5 3h11l5 5v11a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2z M7 3v5h8V3 M7 21v-7h10v7'),
  'save-as': P('M5 3h11l5 5v4 M3 5v14a2 2 0 0 0 2 2h6 M7 3v5h8V3 M15 21l6-6-2-2-6 6v2z'),
  x: P('M6 6l12 12 M18 6L6 18'),
  search: C(11, 11, 7) + P('M20 20l-4-4'),
  settings: C(12, 12, 3) + P('M12 2v3 M12 19v3 M2 12h3 M19 12h3 M4.9 4.9l2.1 2.1 M17 17l2.1 2.1 M4.9 19.1L7 17 M17 7l2.1-2.1'),
  table: R(3, 4, 18, 16) + P('M3 10h18 M3 15h18 M9 4v16'),
  'list-plus': P('M4 6h12 M4 12h12 M4 18h7 M18 15v6 M15 18h6'),
  sigma: P('M18 5H6l6 7-6 7h12'),
  flask: P('M9 3h6 M10 3v6l-5 9a2 2 0 0 0 2 3h10a2 2 0 0 0 2-3l-5-9V3 M7 15h10'),
  calculator: R(5, 2, 14, 20) + P('M8 6h8v4H8z M8 14h.01 M12 14h.01 M16 14h.01 M8 18h.01 M12 18h.01 M16 18h.01'),
  tag: P('M3 12V4a1 1 0 0 1 1-1h8l9 9-9 9z') + C(7.5, 7.5, 1.5),
  ruler: P('M3 17L17 3l4 4L7 21z M7 13l2 2 M10 10l2 2 M13 7l2 2'),
  import: P('M12 3v12 M7 10l5 5 5-5 M4 17v3h16v-3'),
  export: P('M12 15V3 M7 8l5-5 5 5 M4 17v3h16v-3'),
  package: P('M12 3l8 4.5v9L12 21l-8-4.5v-9z M12 12l8-4.5 M12 12v9 M12 12L4 7.5 M8 5.3l8 4.5'),
  users: C(9, 8, 3.5) + P('M2 20a7 7 0 0 1 14 0 M16 4.5a3.5 3.5 0 0 1 0 7 M18 14a6 6 0 0 1 4 6'),
  truck: P('M2 6h12v10H2z M14 10h4l3 3v3h-7') + C(6, 18, 2) + C(17, 18, 2),
  chart: P('M4 20V4 M4 20h16 M8 16v-5 M12 16V8 M16 16v-8'),
  activity: P('M3 12h4l3-8 4 16 3-8h4'),
  camera: P('M3 8a2 2 0 0 1 2-2h2l2-2h6l2 2h2a2 2 0 0 1 2 2v10a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z') + C(12, 13, 4),
  briefcase: R(3, 7, 18, 13) + P('M9 7V5a2 2 0 0 1 2-2h2a2 2 0 0 1 2 2v2 M3 13h18'),
  wallet: P('M4 6h14a2 2 0 0 1 2 2v10a2 2 0 0 1-2 2H4z M4 6l11-3v3 M15 13h5') + C(16, 13, 0.5),
  clipboard: R(5, 4, 14, 17) + P('M9 4V3h6v1 M9 10h6 M9 14h6 M9 18h3'),
  repeat: P('M17 2l3 3-3 3 M4 11V9a4 4 0 0 1 4-4h12 M7 22l-3-3 3-3 M20 13v2a4 4 0 0 1-4 4H4'),
  undo: P('M9 14L4 9l5-5 M4 9h11a5 5 0 0 1 0 10h-3'),
  redo: P('M15 14l5-5-5-5 M20 9H9a5 5 0 0 0 0 10h3'),
  rows: P('M3 5h18 M3 10h18 M3 15h18 M3 20h18'),
  flag: P('M5 21V4 M5 4h11l-2 4 2 4H5'),
  shield: P('M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z M9 12l2 2 4-4'),
  book: P('M4 4h6a3 3 0 0 1 3 3v13a2 2 0 0 0-2-2H4z M20 4h-6a3 3 0 0 0-1 .2 M20 4v14h-7'),
  'file-text': P(FILE) + P('M8 13h8 M8 17h8'),
  printer: P('M6 9V3h12v6 M6 18H4a2 2 0 0 1-2-2v-5a2 2 0 0 1 2-2h16a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2h-2') + R(6, 14, 12, 7, 0),
  sheet: R(3, 3, 18, 18) + P('M3 9h18 M3 15h18 M9 3v18 M15 3v18'),
  history: P('M3 12a9 9 0 1 0 3-6.7 M3 4v5h5 M12 7v5l3 3'),
  archive: R(3, 4, 18, 4, 1) + P('M5 8v11a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1V8 M10 12h4'),
  help: C(12, 12, 9) + P('M9.5 9a2.5 2.5 0 1 1 3.5 2.3c-.7.3-1 .9-1 1.7 M12 17h.01'),
  play: C(12, 12, 9) + P('M10 8l6 4-6 4z'),
  key: C(7.5, 15.5, 4.5) + P('M11 12l9-9 M16 7l3 3 M14 9l2 2'),
  cube: P('M12 2l9 5v10l-9 5-9-5V7z M12 12l9-5 M12 12v10 M12 12L3 7'),
  layers: P('M12 3l9 5-9 5-9-5z M3 13l9 5 9-5 M3 17l9 5 9-5'),
  foundation: P('M8 3v9 M16 3v9 M4 12h16v4H4z M2 20h20'),
  column: P('M6 3h12 M6 21h12 M8 3v18 M16 3v18'),
  roof: P('M2 12l10-8 10 8 M5 10v10h14V10'),
  film: R(3, 3, 18, 18) + P('M7 3v18 M17 3v18 M3 8h4 M3 16h4 M17 8h4 M17 16h4'),
  'sidebar-left': R(3, 4, 18, 16) + P('M9 4v16'),
  'sidebar-right': R(3, 4, 18, 16) + P('M15 4v16'),
  sun: C(12, 12, 4) + P('M12 2v2 M12 20v2 M2 12h2 M20 12h2 M4.9 4.9l1.4 1.4 M17.7 17.7l1.4 1.4 M4.9 19.1l1.4-1.4 M17.7 6.3l1.4-1.4'),
  moon: P('M20 14.5A8 8 0 1 1 9.5 4a6.5 6.5 0 0 0 10.5 10.5z'),
  monitor: R(2, 4, 20, 13) + P('M8 21h8 M12 17v4'),
  'zoom-in': C(11, 11, 7) + P('M20 20l-4-4 M8 11h6 M11 8v6'),
  'zoom-out': C(11, 11, 7) + P('M20 20l-4-4 M8 11h6'),
  'zoom-reset': P('M4 9V4h5 M20 9V4h-5 M4 15v5h5 M20 15v5h-5') + C(12, 12, 2),
  'chevron-up': P('M6 15l6-6 6 6'),
  'chevron-down': P('M6 9l6 6 6-6'),
  'chevron-right': P('M9 6l6 6-6 6'),
  home: P('M3 11l9-8 9 8 M5 9v11h5v-6h4v6h5V9'),
  info: C(12, 12, 9) + P('M12 11v6 M12 7h.01'),
  clock: C(12, 12, 9) + P('M12 7v5l3 2'),
  alert: P('M12 3l10 18H2z M12 10v5 M12 18h.01'),
  trash: P('M4 7h16 M9 7V4h6v3 M6 7l1 13h10l1-13 M10 11v6 M14 11v6'),
  bim: P('M3 21V9l9-6 9 6v12z M9 21v-6h6v6 M3 9h18'),
  files: P('M15 2H8a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V7z M15 2v5h5 M4 7v13a2 2 0 0 0 2 2h10'),
  stamp: P('M9 3h6v5l-1 4h4a2 2 0 0 1 2 2v3H4v-3a2 2 0 0 1 2-2h4l-1-4z M4 21h16'),
  percent: P('M19 5L5 19') + C(7, 7, 2.5) + C(17, 17, 2.5),
};

/** The names of the set. */
export const ICON_NAMES = Object.keys(ICONS);

/** The icon as SVG markup, `size` pixels square (20 by default). */
export function icon(name, size = 20) {
  const body = ICONS[name] || ICONS.info;
  return `<svg class="ic" width="${size}" height="${size}" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="1.75" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true">${body}</svg>`;
}
