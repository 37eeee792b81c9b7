// Work-section categories and the relations between them: which kind of work may start when.

/** Categories in test order: [id, pattern]; the first pattern that matches a section name wins. */
export const GCAT = [
  ['persiapan', /persiapan|pendahuluan|mobilisasi|smkk|k3\b|umum/],
  ['tanah', /tanah|galian|urugan/],
  ['pondasi', /pondasi|fondasi/],
  ['struktur', /beton|struktur|kolom|sloof|balok|plat lantai|pelat lantai|tangga/],
  ['dinding', /dinding|pasangan|plester/],
  ['kusen', /kusen|pintu|jendela/],
  ['atap', /atap/],
  ['plafon', /plafon|langit/],
  ['lantai', /lantai|keramik|granit|ubin/],
  ['sanitasi', /sanitasi|plumbing|air bersih|air kotor|sanitair|pipa/],
  ['listrik', /listrik|elektrikal|mekanikal|penerangan|instalasi/],
  ['cat', /pengecatan|\bcat\b|finishing/],
  ['luar', /halaman|taman|lansekap|lanskap|drainase|saluran|pagar/],
];

/** Category -> its label in reason texts. */
export const GCN = {
  persiapan: 'persiapan',
  tanah: 'tanah',
  pondasi: 'pondasi',
  struktur: 'struktur',
  dinding: 'dinding',
  kusen: 'kusen, pintu, jendela',
  atap: 'atap',
  plafon: 'plafon',
  lantai: 'lantai',
  sanitasi: 'sanitasi/plumbing',
  listrik: 'mekanikal/elektrikal',
  cat: 'pengecatan',
  luar: 'pekerjaan luar',
  lain: 'lain',
};

/**
 * Relations: [category, predecessor, type, value]. SS p: start when the predecessor has run the
 * fraction p of its duration; FS n: start the day after the predecessor ends plus n curing days.
 */
export const GREL = [
  ['tanah', 'persiapan', 'SS', 0.5],
  ['pondasi', 'tanah', 'SS', 0.4],
  ['struktur', 'pondasi', 'SS', 0.6],
  ['dinding', 'struktur', 'SS', 0.35],
  ['kusen', 'dinding', 'SS', 0.4],
  ['atap', 'struktur', 'FS', 7],
  ['plafon', 'atap', 'FS', 0],
  ['lantai', 'plafon', 'SS', 0.5],
  ['lantai', 'dinding', 'FS', 0],
  ['sanitasi', 'dinding', 'SS', 0.5],
  ['listrik', 'dinding', 'SS', 0.5],
  ['cat', 'dinding', 'FS', 0],
  ['cat', 'plafon', 'SS', 0.5],
  ['luar', 'atap', 'SS', 0.5],
];

/** Concrete curing in days before the next storey's structure or the roof may follow. */
export const CURE = 7;

/** The category of a work section by its name (`gcat`); "lain" when nothing matches. */
export function gcat(name) {
  const l = String(name ?? '').toLowerCase();
  for (const [id, re] of GCAT) if (re.test(l)) return id;
  return 'lain';
}
