// Formula guides for volume detail lines: which columns to fill for the kind of work at hand.
// `VGI` holds the guides by work (first match wins, so the order matters), `VGU` the generic
// guide per unit group, `VGD` the general reference with example works.
import { numID } from '../estimate/num.js';

/**
 * Unit normalisation used to compare units: lower case, ³/² to digits, then the text "unit",
 * apostrophes, whitespace, slashes and dots removed. "m'" → "m", "m³" → "m3", "Unit" → "".
 */
export function unz(unit) {
  return String(unit ?? '')
    .toLowerCase()
    .replace(/³/g, '3')
    .replace(/²/g, '2')
    .replace(/unit/g, '')
    .replace(/['’‘\s/.]/g, '');
}

/** Unit group of the generic guides: m3, m2, m, kg or bh. */
export function vgKey(unit) {
  const u = unz(unit);
  const raw = String(unit ?? '').trim().toLowerCase();
  if (u === 'm3') return 'm3';
  if (u === 'm2') return 'm2';
  if (u === 'm' || raw.startsWith("m'") || raw.startsWith('m’') || u.startsWith('meter')) return 'm';
  if (u === 'kg') return 'kg';
  return 'bh';
}

const SKIP = 'kosongkan';

// Guide record: t title, dp description pattern, up unit pattern, f formula, h hints for
// Jumlah/Panjang/Lebar/Tinggi-tebal, ex example {d, n, p, l, t} (values as typed), note,
// calc the calculator button that helps with this kind of work.
function g(t, dp, up, f, h, ex, note, calc) {
  const o = { t, dp: new RegExp(dp), up: new RegExp(up), f, h, ex, note };
  if (calc) o.calc = calc;
  return o;
}

const ex = (d, n, p, l, t) => ({ d, n: n || '', p: p || '', l: l || '', t: t || '' });

// Shared by entries that describe the same work under different wordings.
const BACKFILL = [
  ['1', 'panjang galian', 'lebar sisa galian di samping pondasi', 'tinggi urugan'],
  ex('Urugan kembali samping pondasi', '1', '48', '0,3', '0,5'),
  'Cara cepat: volume galian dikurangi volume pondasi dan urugan pasir, diisi di kolom Vol. langsung; atau ±1/3 volume galian.',
];
const SAND_BED = [
  ['1', 'panjang', 'lebar', 'tebal urugan (mis. 0,05–0,10)'],
  ex('Urugan pasir bawah pondasi', '1', '48', '0,8', '0,05'),
  'Di bawah pondasi: panjang as × lebar dasar galian; di bawah lantai: panjang × lebar ruangan.',
];
const FILL = [
  ['1', 'panjang ruangan', 'lebar ruangan', 'tebal urugan/timbunan'],
  ex('Peninggian lantai ruang tamu', '1', '4', '4', '0,3'),
  'Tebal = peil lantai rencana − tanah asli − tebal lantai kerja dan penutup lantai. Hitung per ruang.',
];
const WALL_TILE = [
  ['1', 'keliling ruangan', SKIP, 'tinggi pasangan keramik'],
  ex('Dinding keramik kamar mandi', '1', '7', '', '1,8'),
  'Pintu dan bukaan dikurangkan di baris sendiri dengan centang Kurangi.',
];
const WALL_FINISH = (d) => [
  ['jumlah sisi dinding (1 atau 2)', 'panjang dinding', SKIP, 'tinggi dinding'],
  ex(d, '2', '8', '', '3'),
  'Pintu dan jendela dikurangkan di baris sendiri dengan centang Kurangi.',
];
const ROOM_AREA = (d) => [
  ['1', 'panjang ruangan', 'lebar ruangan', SKIP],
  ex(d, '1', '4', '4'),
  'Ukur pada ukuran bersih ruangan (sisi dalam dinding); satu baris per ruang.',
];

export const VGI = [
  g('Pemadatan tanah', '^ ?pemadatan', 'm3', 'Volume = Panjang × Lebar × Tebal yang dipadatkan',
    ['1', 'panjang area', 'lebar area', 'tebal lapisan yang dipadatkan'],
    ex('Pemadatan tanah bawah lantai', '1', '10', '8', '0,2'),
    'Pemadatan bertahap dihitung per lapis (mis. tiap 20 cm) di baris sendiri.'),
  g('Pemadatan permukaan', '^ ?pemadatan', 'm2', 'Luas = Panjang × Lebar',
    ['1', 'panjang area', 'lebar area', SKIP],
    ex('Pemadatan permukaan halaman', '1', '12', '6'),
    'Luas diukur pada bidang datar area yang dipadatkan.'),
  g('Pembersihan lahan', 'pembersihan|pengupasan|perataan lahan|land clearing', 'm2',
    'Luas = Panjang lahan × Lebar lahan',
    ['1', 'panjang lahan', 'lebar lahan', SKIP],
    ex('Pembersihan lahan', '1', '20', '15'),
    'Umumnya seluas tapak bangunan ditambah ±1–2 m di sekelilingnya.'),
  g('Bouwplank / pengukuran', 'bouwplank|bowplank|papan bangunan|pengukuran dan pemasangan', '^m',
    'Panjang = keliling bangunan + 2 × 2 m tiap sisi',
    ['1', 'keliling papan bouwplank', SKIP, SKIP],
    ex('Bouwplank keliling bangunan', '1', '60'),
    'Papan dipasang ±2 m di luar as bangunan: bangunan 10 × 12 m → (14 + 16) × 2 = 60 m.'),
  g('Pagar sementara', 'pagar sementara|pagar seng|pagar pengaman', '^m',
    'Panjang = keliling area proyek yang dipagar',
    ['1', 'panjang pagar', SKIP, SKIP],
    ex('Pagar seng sisi depan dan samping', '1', '45'),
    'Sisi yang sudah berpagar permanen tidak perlu dihitung.'),
  g('Bangunan sementara', 'direksi keet|gudang|los kerja|bedeng', 'm2', 'Luas = Panjang × Lebar bangunan',
    ['1', 'panjang bangunan', 'lebar bangunan', SKIP],
    ex('Direksi keet', '1', '4', '3'),
    'Direksi keet, gudang dan los kerja masing-masing di baris sendiri.'),
  g('Urugan kembali bekas galian', '(urug|uruk)\\w* kembali|kembali galian', 'm3',
    'Volume = Galian − pondasi − urugan pasir (isi di Vol. langsung), atau ±1/3 volume galian', ...BACKFILL),
  g('Urugan pasir / lantai kerja', "(urug|uruk)\\w*.*(pasir)|pasir (urug|uruk)|lantai kerja|mutu rendah|f'c 7,5", 'm3',
    'Volume = Panjang × Lebar × Tebal', ...SAND_BED),
  g('Urugan tanah / peninggian lantai', '(urug|uruk)\\w*.*(tanah)|timbunan tanah|peninggian', 'm3',
    'Volume = Panjang ruangan × Lebar ruangan × Tebal urugan', ...FILL),
  g("Kolom / balok praktis (m')", 'kolom praktis|balok praktis|ring balk praktis|latei', '^m',
    'Panjang = Jumlah × Tinggi kolom (atau panjang balok)',
    ['jumlah kolom (1 untuk balok)', 'tinggi kolom atau panjang balok', SKIP, SKIP],
    ex('Kolom praktis 11×11', '12', '3,5'),
    'Kolom praktis dipasang tiap ±3 m panjang dinding dan di setiap pertemuan dinding.'),
  g('Railing tangga', 'railing|hand ?rail|pegangan tangga', '^m', 'Panjang = panjang railing (miring)',
    ['1', 'panjang railing (miring)', SKIP, SKIP],
    ex('Railing tangga', '1', '5,4'),
    'Panjang miring = √(panjang datar² + tinggi²); bordes ditambahkan di baris sendiri.'),
  g('List plafon', 'list (langit|plafon)|list gypsum|lis plafon', '^m', 'Panjang = keliling ruangan',
    ['1', 'keliling ruangan', SKIP, SKIP],
    ex('List plafon ruang tamu', '1', '16'),
    'Satu baris per ruang.'),
  g('Waterproofing', 'waterproof', 'm2', 'Luas = luas lantai + (keliling × tinggi naik ke dinding)',
    ['1', 'panjang lantai, atau keliling untuk baris dinding', 'lebar lantai (kosongkan di baris dinding)',
      'tinggi naik ke dinding (kosongkan di baris lantai)'],
    ex('Waterproofing lantai kamar mandi', '1', '2', '1,5'),
    'Buat dua baris: lantai (Panjang × Lebar) dan naik dinding (keliling × tinggi, mis. 0,3 m).'),
  g('Keramik dinding', 'dinding keramik', 'm2', 'Luas = Keliling ruangan × Tinggi pasangan − pintu', ...WALL_TILE),
  g('Galian pondasi telapak', 'galian.*(telapak|footplat|setempat|poer|sumuran)', 'm3',
    'Volume = Jumlah titik × Panjang × Lebar × Kedalaman',
    ['jumlah titik', 'panjang galian', 'lebar galian', 'kedalaman galian'],
    ex('Galian pondasi telapak F1', '8', '1,2', '1,2', '1,5'),
    'Ukuran galian = ukuran telapak + ruang kerja ±0,2 m tiap sisi.'),
  g('Galian tanah pondasi menerus', 'galian', 'm3',
    'Volume = Panjang as pondasi × Lebar rata-rata × Kedalaman',
    ['1', 'panjang as pondasi seluruhnya', '(lebar atas + lebar bawah) ÷ 2', 'kedalaman galian'],
    ex('Galian pondasi keliling', '1', '48', '0,7', '0,8'),
    'Lebar rata-rata contoh: lebar atas 0,8 dan bawah 0,6 → (0,8 + 0,6) ÷ 2 = 0,7. Dinding luar memakai panjang as; dinding dalam memakai panjang bersih sampai sisi galian yang ditemuinya, supaya pertemuan (pojok/huruf T) tidak dihitung dua kali.'),
  g('Urugan pasir / lantai kerja', 'urugan.*(pasir|lantai kerja)|pasir urug|lantai kerja', 'm3',
    'Volume = Panjang × Lebar × Tebal', ...SAND_BED),
  g('Timbunan / peninggian lantai', 'urugan.*(peninggian|lantai)|peninggian lantai|timbunan', 'm3',
    'Volume = Panjang ruangan × Lebar ruangan × Tebal timbunan', ...FILL),
  g('Urugan kembali bekas galian', 'urugan|timbun', 'm3',
    'Volume = Galian − pondasi − urugan pasir (isi di Vol. langsung), atau ±1/3 volume galian', ...BACKFILL),
  g('Pasangan pondasi batu kali', 'batu kali|batu belah|pasangan pondasi batu|pondasi batu', 'm3',
    'Volume = Panjang as × ((lebar atas + lebar bawah) ÷ 2) × Tinggi',
    ['1', 'panjang as pondasi', '(lebar atas + lebar bawah) ÷ 2', 'tinggi pondasi'],
    ex('Pondasi batu kali keliling', '1', '48', '0,5', '0,7'),
    'Lebar rata-rata contoh: atas 0,3 dan bawah 0,7 → (0,3 + 0,7) ÷ 2 = 0,5. Pertemuan dinding dihitung sekali, seperti pada galian.'),
  g('Aanstamping / batu kosong', 'aanstamping|batu kosong|anstamping', 'm3', 'Volume = Panjang × Lebar × Tebal',
    ['1', 'panjang as pondasi', 'lebar dasar pondasi', 'tebal aanstamping'],
    ex('Aanstamping bawah pondasi', '1', '48', '0,7', '0,15'),
    'Lebar mengikuti lebar bawah pondasi batu kali.'),
  g('Beton kolom', '(beton|cor|pengecoran).*(kolom)|kolom praktis|kolom.*beton', 'm3',
    'Volume = Jumlah kolom × Tinggi kolom × Lebar × Tebal penampang',
    ['jumlah kolom', 'tinggi kolom', 'lebar penampang', 'tebal penampang'],
    ex('Kolom K1 20×20', '12', '3,5', '0,2', '0,2'),
    'Tinggi dari atas sloof/pondasi sampai bawah balok; kolom dengan ukuran lain di baris sendiri.'),
  g('Beton balok / sloof / ring balk',
    '(beton|cor|pengecoran).*(sloof|balok|ring|latei|lintel)|(sloof|ring balk|balok).*(beton|cor)', 'm3',
    'Volume = Jumlah × Panjang bentang × Lebar × Tinggi balok',
    ['jumlah balok sejenis', 'panjang bentang', 'lebar balok', 'tinggi balok'],
    ex('Sloof S1 15×20', '1', '48', '0,15', '0,2'),
    'Panjang diukur bersih di antara kolom supaya pertemuan dengan kolom tidak dihitung dua kali.'),
  g('Beton pondasi telapak',
    '(beton|cor|pengecoran).*(footplat|telapak|poer|pile cap)|(footplat|telapak).*(beton|cor)', 'm3',
    'Volume = Jumlah × Panjang × Lebar × Tebal pelat telapak (+ kolom pedestal di baris lain)',
    ['jumlah telapak', 'panjang telapak', 'lebar telapak', 'tebal pelat telapak'],
    ex('Footplat F1 100×100', '8', '1', '1', '0,25'),
    'Kolom pedestal di atas telapak dihitung di baris sendiri.'),
  g('Beton pelat / lantai',
    '(beton|cor|pengecoran).*(pelat|plat|dak|lantai|lantai kerja)|(pelat|plat lantai).*(beton|cor)', 'm3',
    'Volume = Panjang × Lebar × Tebal pelat',
    ['1', 'panjang pelat', 'lebar pelat', 'tebal pelat'],
    ex('Pelat lantai 2', '1', '8', '6', '0,12'),
    'Lubang tangga atau shaft dikurangkan di baris sendiri dengan centang Kurangi.'),
  g('Beton tangga', '(beton|cor|pengecoran).*(tangga)', 'm3',
    'Volume = Panjang miring × Lebar × Tebal pelat + anak tangga',
    ['1', 'panjang miring pelat tangga', 'lebar tangga', 'tebal pelat'],
    ex('Pelat tangga', '1', '4,2', '1,2', '0,12'),
    'Anak tangga di baris sendiri: Jumlah = banyak anak tangga, Panjang = lebar tangga, Lebar = antrede, Tinggi = ½ optrede.'),
  g('Beton', 'beton|pengecoran|cor ', 'm3', 'Volume = Jumlah × Panjang × Lebar × Tebal',
    ['jumlah elemen sejenis', 'panjang', 'lebar', 'tebal/tinggi'],
    ex('Rabat beton teras', '1', '6', '3', '0,08'),
    'Satu baris per elemen dan ukuran.'),
  g('Pembesian', 'pembesian|penulangan|tulangan|besi beton|wiremesh|wire mesh', 'kg',
    'Berat = Jumlah batang × Panjang × berat per meter (0,00617 × d²)',
    ['jumlah batang', 'panjang per batang (+kait/sambungan)',
      'berat per meter (Ø8 0,395 · Ø10 0,617 · Ø12 0,888 · Ø16 1,578)', SKIP],
    ex('Tulangan pokok sloof 4Ø12', '4', '48', '0,888'),
    'Lebih mudah: klik tombol Hitung pembesian di atas.', 'bs'),
  g('Bekisting', 'bekisting', 'm2', 'Luas = sisi-sisi beton yang bersentuhan dengan cetakan',
    ['jumlah sisi yang dicetak', 'panjang elemen', 'tinggi/lebar sisi', SKIP],
    ex('Bekisting sisi sloof 15×20', '2', '48', '0,2'),
    'Lebih mudah: klik tombol Hitung bekisting di atas.', 'bk'),
  g('Pasangan dinding',
    '(dinding|pasangan).*(bata|batako|hebel|bata ringan|conblock)|(bata|batako|hebel).*(dinding|pasangan)', 'm2',
    'Luas = Panjang dinding × Tinggi dinding − pintu/jendela',
    ['1', 'panjang dinding', SKIP, 'tinggi dinding'],
    ex('Dinding bata as A', '1', '10', '', '3'),
    'Pintu dan jendela di baris sendiri dengan centang Kurangi (mis. 1 × 0,9 × 2,1).'),
  g('Acian', 'acian', 'm2', 'Luas = Jumlah sisi × Panjang × Tinggi dinding − bukaan',
    ...WALL_FINISH('Acian dinding as B')),
  g('Plesteran', 'plester', 'm2', 'Luas = Jumlah sisi × Panjang × Tinggi dinding − bukaan',
    ...WALL_FINISH('Plesteran dinding as B')),
  g('Cat kayu / kusen', '(cat|pengecatan|pelitur|politur|melamin|vernis).*(kayu|kusen|pintu|jendela|kuda)', 'm2',
    'Luas = keliling penampang × panjang batang',
    ['jumlah batang', 'panjang batang', 'keliling penampang', SKIP],
    ex('Cat kusen pintu 6/12', '6', '2,2', '0,36'),
    'Lebih mudah: klik tombol Hitung luas cat kayu di atas.', 'cs'),
  g('Cat besi', '(cat|pengecatan).*(besi|baja|logam|pagar|teralis)', 'm2', 'Luas = keliling profil × panjang total',
    ['jumlah batang', 'panjang batang', 'keliling profil', SKIP],
    ex('Cat teralis hollow 20×20', '20', '1,2', '0,08'),
    'Keliling profil hollow 20×20 = 4 × 0,02 = 0,08 m.'),
  g('Cat plafon', '(cat|pengecatan).*(plafon|langit)', 'm2', 'Luas = luas plafon', ...ROOM_AREA('Cat plafon ruang tidur')),
  g('Cat dinding', 'cat|pengecatan|emulsi|weathershield', 'm2',
    'Luas = Jumlah sisi × Panjang × Tinggi dinding − bukaan (sama dengan luas plesteran)',
    ...WALL_FINISH('Cat dinding as B')),
  g('Keramik dinding', '(keramik|granit|homogeneous|ubin|tegel).*(dinding)', 'm2',
    'Luas = Keliling ruangan × Tinggi pasangan − pintu', ...WALL_TILE),
  g('Plint keramik', 'plint', '^m', 'Panjang = keliling ruangan − lebar pintu',
    ['1', 'keliling ruangan − lebar pintu', SKIP, SKIP],
    ex('Plint ruang tamu', '1', '15,2'),
    'Satu baris per ruang; lebar pintu dikurangkan dari keliling.'),
  g('Lantai keramik / granit', 'keramik|granit|homogeneous|ubin|tegel|lantai parket|vinyl', 'm2',
    'Luas = Panjang ruangan × Lebar ruangan', ...ROOM_AREA('Lantai ruang tamu')),
  g('Plafon', 'plafon|plafond|langit-langit|gypsum|gipsum|grc|kalsiboard', 'm2',
    'Luas = Panjang ruangan × Lebar ruangan', ...ROOM_AREA('Plafon ruang tamu')),
  g('Lisplank / talang', 'lisplank|lis plank|listplank|talang', '^m', 'Panjang = keliling tepi atap',
    ['1', 'panjang tepi atap', SKIP, SKIP],
    ex('Lisplank keliling atap', '1', '44'),
    'Hanya tepi atap yang memakai lisplank atau talang.'),
  g('Nok / bubungan', 'nok|bubungan|wuwungan', '^m', 'Panjang = panjang bubungan atap',
    ['1', 'panjang bubungan', SKIP, SKIP],
    ex('Nok atap utama', '1', '10'),
    'Jurai (bubungan miring) diukur menurut panjang miringnya di baris sendiri.'),
  g('Atap / rangka atap',
    'atap|genteng|genting|seng|spandek|spandex|metal|asbes|onduline|rangka atap|baja ringan|kuda-kuda|reng|usuk|kaso|gording',
    'm2', 'Luas = Panjang denah atap × Lebar denah atap × faktor kemiringan',
    ['1', 'panjang denah atap (termasuk tritisan)', 'lebar denah atap (termasuk tritisan)',
      '1 ÷ cos(kemiringan): 30° = 1,155 · 35° = 1,221 · 40° = 1,305'],
    ex('Atap pelana rumah', '1', '10', '8', '1,155'),
    'Faktor kemiringan mengubah luas denah menjadi luas miring atap.'),
  g('Kusen kayu (m³)', 'kusen|kosen', 'm3', 'Volume = Jumlah × Panjang total batang × Lebar × Tebal profil',
    ['jumlah kusen sejenis', 'panjang total batang per kusen', 'lebar profil', 'tebal profil'],
    ex('Kusen pintu P1 6/12', '6', '5,3', '0,06', '0,12'),
    'Panjang total kusen pintu = 2 tiang + ambang atas (+ ambang bawah bila ada).'),
  g("Kusen aluminium / kayu (m')", 'kusen|kosen', '^m', 'Panjang = Jumlah kusen × keliling kusen',
    ['jumlah kusen sejenis', 'keliling kusen', SKIP, SKIP],
    ex('Kusen jendela J1', '6', '5,2'),
    'Keliling kusen 1,2 × 1,4 m = (1,2 + 1,4) × 2 = 5,2 m; tiang tengah ditambahkan.'),
  g('Daun pintu / jendela', 'daun pintu|daun jendela|pintu|jendela|kaca|teralis|tralis', 'm2',
    'Luas = Jumlah × Lebar × Tinggi daun',
    ['jumlah daun', SKIP, 'lebar daun', 'tinggi daun'],
    ex('Daun pintu P1', '6', '', '0,8', '2,1'),
    'Satu baris per tipe pintu/jendela.'),
  g('Pipa / saluran', 'pipa|instalasi air|saluran', '^m', 'Panjang = panjang jalur pipa',
    ['1', 'panjang jalur pipa', SKIP, SKIP],
    ex('Pipa air bersih lantai 1', '1', '25'),
    'Ukur sepanjang jalur, termasuk naik/turun ke titik kran atau alat saniter.'),
  g('Pekerjaan bersatuan buah/unit/titik', '.', '^(bh|buah|unit|titik|set|ls|pcs|bj|lbr|lembar|ttk|psg|pasang|)$',
    'Jumlah = banyak barang yang dipasang',
    ['banyak barang', SKIP, SKIP, SKIP],
    ex('Titik lampu lantai 1', '12'),
    'Satu baris per ruang atau per tipe barang.'),
];

export const VGU = {
  m3: { t: 'Volume (m³)', f: 'Volume = Jumlah × Panjang × Lebar × Tinggi/tebal',
    h: ['jumlah elemen sejenis', 'panjang', 'lebar', 'tinggi/tebal'] },
  m2: { t: 'Luas (m²)', f: 'Luas = Jumlah × Panjang × Lebar (atau × Tinggi)',
    h: ['jumlah', 'panjang', 'lebar (atau kosong)', 'tinggi (atau kosong)'] },
  m: { t: "Panjang (m')", f: 'Panjang = Jumlah × Panjang', h: ['jumlah', 'panjang', SKIP, SKIP] },
  kg: { t: 'Berat (kg)', f: 'Berat = Jumlah × Panjang × berat per meter',
    h: ['jumlah', 'panjang', 'berat per meter', SKIP] },
  bh: { t: 'Jumlah', f: 'Jumlah = banyak barang', h: ['jumlah', SKIP, SKIP, SKIP] },
};

function firstGuide(text, u) {
  for (let i = 0; i < VGI.length - 1; i++) {
    const e = VGI[i];
    if (e.dp.test(text) && e.up.test(u)) return e;
  }
  return null;
}

/**
 * The formula guide for a row: the row's own description is tried first, then the analysis
 * description; then the catch-all last entry; then the generic guide of the unit group.
 * No analysis → no guide.
 */
export function vgItem(analysis, rowDesc) {
  if (!analysis) return null;
  const u = unz(analysis.s);
  for (const d of [rowDesc, analysis.n]) {
    if (d == null || String(d).trim() === '') continue;
    const hit = firstGuide(' ' + String(d).toLowerCase() + ' ', u);
    if (hit) return hit;
  }
  const last = VGI[VGI.length - 1];
  if (last.up.test(u)) return last;
  return VGU[vgKey(analysis.s)];
}

/** A hint that marks a column to leave empty (shown dimmed). */
export const hintOff = (h) => h.startsWith(SKIP) || h.startsWith('—');

/** The example's product line: the given values and their product, or null without values. */
export function exProduct(e) {
  const vals = [e.n, e.p, e.l, e.t].filter((x) => x !== '' && x != null);
  if (!vals.length) return null;
  return { vals, v: vals.reduce((a, x) => a * numID(String(x)), 1) };
}

/** Whether a guide's example can become a detail line (it needs a count or a length). */
export const exAddable = (e) => !!(e && (e.n || e.p));

/** Calculator buttons that apply to an analysis: "bs" rebar, "bk" formwork, "cs" wood paint. */
export function calcKinds(analysis) {
  if (!analysis) return [];
  const u = unz(analysis.s);
  const d = String(analysis.n || '').toLowerCase();
  const out = [];
  if (u === 'kg' && /penulangan|pembesian|tulangan|besi|wiremesh|baja/.test(d)) out.push('bs');
  if (u === 'm2' && /bekisting/.test(d)) out.push('bk');
  if (u === 'm2' && /cat|pelitur|politur|vernis|kusen|kayu|melamin|teak/.test(d)) out.push('cs');
  return out;
}

// General reference for the guide's volume chapter: rules, then per unit group a formula and
// example works [work, Jumlah, Panjang, Lebar, Tinggi/tebal, note].
export const VGD = {
  rules: [
    'Setiap baris adalah satu bagian yang diukur; beri nama menurut lokasinya (mis. "Dinding as A-1 s/d A-4").',
    'Volume baris = hasil kali kolom yang diisi; kolom kosong tidak dikalikan.',
    'Semua ukuran dalam meter dengan koma desimal (mis. 2,75).',
    'Bukaan dan bagian yang tidak dikerjakan dibuat baris sendiri dengan centang "Kurangi".',
    'Volume yang sudah diketahui (mis. dari model 3D) diisi di kolom "Vol. langsung".',
    'Panjang dinding dan pondasi diukur pada as; luas lantai dan plafon pada ukuran bersih ruangan.',
  ],
  groups: [
    { k: 'm3', f: 'Volume (m³) = Jumlah × Panjang × Lebar × Tinggi/tebal', w: [
      ['Galian tanah pondasi menerus (penampang trapesium)', '1', '48', '0,7', '0,8', 'Lebar = (lebar atas + lebar bawah) ÷ 2'],
      ['Galian pondasi telapak', '8', '1,2', '1,2', '1,5', 'Jumlah = banyak titik'],
      ['Urugan pasir bawah pondasi', '1', '48', '0,8', '0,05', 'Tebal urugan pasir'],
      ['Pasangan pondasi batu kali', '1', '48', '0,5', '0,7', 'Lebar = (atas + bawah) ÷ 2'],
      ['Beton sloof', '1', '48', '0,15', '0,2', 'Panjang bersih di antara kolom'],
      ['Beton kolom', '12', '3,5', '0,2', '0,2', 'Panjang = tinggi kolom'],
      ['Beton pelat lantai', '1', '8', '6', '0,12', 'Tebal pelat'],
      ['Urugan kembali bekas galian', '', '', '', '', 'Galian − pondasi − urugan pasir, di Vol. langsung'],
      ['Timbunan / peninggian lantai', '1', '4', '4', '0,3', 'Ukuran bersih ruangan'],
    ] },
    { k: 'm2', f: 'Luas (m²) = Jumlah × Panjang × Lebar (atau Panjang × Tinggi)', w: [
      ['Pasangan dinding bata / batako', '1', '10', '', '3', 'Bukaan di baris Kurangi'],
      ['Plesteran dan acian', '2', '8', '', '3', 'Jumlah = banyak sisi'],
      ['Pengecatan dinding', '2', '8', '', '3', 'Sama dengan luas plesteran'],
      ['Lantai keramik / granit', '1', '4', '4', '', 'Ukuran bersih ruangan'],
      ['Keramik dinding kamar mandi', '1', '7', '', '1,8', 'Keliling × tinggi pasangan'],
      ['Plafon', '1', '4', '4', '', 'Ukuran bersih ruangan'],
      ['Atap', '1', '10', '8', '1,155', 'Tinggi = faktor kemiringan 30°'],
      ['Bekisting sloof', '2', '48', '0,2', '', 'Jumlah = sisi yang dicetak'],
      ['Pembersihan lahan', '1', '20', '15', '', 'Tapak + 1–2 m keliling'],
    ] },
    { k: 'm', f: "Panjang (m') = Jumlah × Panjang", w: [
      ['Bouwplank', '1', '60', '', '', 'Keliling bangunan + 2 m tiap sisi'],
      ['Kolom praktis', '12', '3,5', '', '', 'Jumlah × tinggi'],
      ['Lisplank / talang', '1', '44', '', '', 'Keliling tepi atap'],
      ['Plint keramik', '1', '15,2', '', '', 'Keliling − lebar pintu'],
      ['Pipa air bersih', '1', '25', '', '', 'Panjang jalur pipa'],
    ] },
    { k: 'kg', f: 'Berat (kg) = Jumlah batang × Panjang per batang × berat per meter', w: [
      ['Tulangan pokok sloof 4Ø12', '4', '48', '0,888', '', 'Lebar = berat per meter Ø12'],
      ['Sengkang sloof Ø8-150', '320', '0,7', '0,395', '', 'Jumlah = panjang ÷ jarak + 1'],
    ] },
    { k: 'bh', f: 'Jumlah (buah, unit, titik, set) = Jumlah', w: [
      ['Titik lampu', '12', '', '', '', 'Per ruang atau per tipe'],
      ['Kloset duduk', '2', '', '', '', 'Per unit terpasang'],
      ['Stop kontak', '10', '', '', '', 'Per titik'],
    ] },
  ],
};
