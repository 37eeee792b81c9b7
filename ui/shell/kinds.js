// The starting points of a new project: the templates and a blank project, in the order the pages
// show them. Besides these the start page offers a project from an IFC model and from a spreadsheet.

export const NEW_KINDS = [
  ['blank', 'Proyek kosong', 'Mulai dari nol: susun sendiri daftar pekerjaan dan volume.', 'file-plus'],
  ['r1', 'Rumah Tinggal 1 Lantai Tipe 45', 'Daftar pekerjaan lengkap dengan volume contoh.', 'home'],
  ['r2', 'Rumah Tinggal 2 Lantai ±90 m²', 'Daftar pekerjaan lengkap dengan volume contoh.', 'home'],
  ['gk2', 'Gedung kantor 2 lantai (±300 m²)', 'Pondasi telapak & batu belah, struktur beton bertulang 2 lantai, tangga, toilet, ME.', 'briefcase'],
  ['rkb', 'Ruang kelas baru 2 lokal (±170 m²)', 'Bangunan sekolah 1 lantai: 2 ruang kelas 8×9 m dan selasar, pondasi batu belah, rangka baja ringan.', 'book'],
  ['rhb', 'Rehabilitasi gedung (±150 m²)', 'Bongkar dan ganti atap, plafon, kusen sebagian, keramik, sanitasi, instalasi listrik dan pengecatan.', 'repeat'],
  ['mck', 'Toilet umum / MCK 4 bilik', 'Bangunan sanitasi 1 lantai: 4 kloset, 2 urinoir, wastafel, sumur resapan, toren.', 'home'],
  ['pgr', 'Pagar keliling & paving halaman', 'Pagar bata + BRC 100 m, paving block 400 m², kanstin, U-ditch, taman rumput, sumur resapan.', 'layers'],
].map(([key, title, desc, icon]) => Object.freeze({ key, title, desc, icon }));

/** The template the estimator is asked for: the kind when it is "blank" or one of its templates. */
export function templateFor(kind, templates) {
  return kind === 'blank' || templates.some(([k]) => k === kind) ? kind : 'blank';
}
