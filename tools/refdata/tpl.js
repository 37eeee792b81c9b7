// The project templates `TPL`: ready-made RABs for typical buildings, with volumes worked out from
// a few dimensions of each building (floor area, footprint, wall and roof quantities).

const r2 = (v) => Math.round(v * 100) / 100;

// Dimensions of each template's building. F footprint, Lf wall-footing length, sl tie-beam length,
// col/colLen columns and their height, rb ring-beam length, Aw net wall area (one side), Ar roof area,
// clear site clearing, km wet rooms, doors and windows (leaves), lamps and sockets.
const DIM = {
  r1: { A: 45, F: 45, Lf: 40, sl: 45, col: 8, colH: 3.5, rb: 45, pr: 30, lt: 12, Aw: 120, Ar: 61, ridge: 8, eave: 28, clear: 100, km: 1, door: 4, win: 4, lamp: 10, sock: 6 },
  r2: { A: 90, F: 50, Lf: 44, sl: 50, col: 10, colH: 3.6, rb: 50, pr: 36, lt: 14, Aw: 230, Ar: 68, ridge: 9, eave: 30, clear: 120, km: 2, door: 7, win: 7, lamp: 18, sock: 12, slab: 40, stair: 1.4 },
  gk2: { A: 300, F: 150, Lf: 85, sl: 95, col: 24, colH: 4, rb: 95, pr: 70, lt: 40, Aw: 520, Ar: 200, ridge: 18, eave: 56, clear: 400, km: 4, door: 16, win: 24, lamp: 60, sock: 40, slab: 150, stair: 3 },
  rkb: { A: 170, F: 170, Lf: 80, sl: 90, col: 14, colH: 4, rb: 90, pr: 40, lt: 24, Aw: 260, Ar: 230, ridge: 20, eave: 60, clear: 300, km: 0, door: 2, win: 12, lamp: 12, sock: 6 },
  rhb: { A: 150, F: 150, Aw: 330, Ar: 200, ridge: 16, eave: 52, km: 2, door: 6, win: 10, lamp: 16, sock: 8 },
  mck: { A: 24, F: 24, Lf: 26, sl: 28, col: 8, colH: 3, rb: 28, pr: 12, lt: 8, Aw: 70, Ar: 32, ridge: 6, eave: 20, clear: 50, km: 4, door: 4, win: 4, lamp: 6, sock: 2 },
  pgr: { fence: 100, pave: 400 },
};

// Pools of work items per section; a template takes the first n items of a pool.
const ground = (d) => [
  ['1.2.1.1.1', r2(d.Lf * 0.6 * 0.8), 'Galian tanah pondasi menerus'],
  ['1.3.1.1', r2((d.Lf * 0.6 * 0.8) / 3), 'Urugan kembali bekas galian pondasi'],
  ['1.3.1.2', r2(d.Lf * 0.6 * 0.1), 'Urugan pasir bawah pondasi tebal 10 cm'],
  ['1.3.1.2', r2(d.F * 0.9 * 0.05), 'Urugan pasir bawah lantai tebal 5 cm'],
  ['1.3.1.4', r2(d.F * 0.9 * 0.2), 'Urugan tanah peninggian lantai tebal 20 cm'],
  ['1.3.3.1', r2(d.F * 0.9 * 0.2), 'Pemadatan urugan lantai dengan stamper'],
  ['1.2.1.1.1', r2(d.col * 1.0 * 1.0 * 1.2), 'Galian tanah pondasi telapak'],
];

const stoneFooting = (d) => [
  ['2.2.2.1.1', r2(d.Lf * 0.10125), 'Aanstamping batu kosong bawah pondasi'],
  ['2.2.2.1.6', r2(d.Lf * 0.355), 'Pondasi batu belah 1 SP : 4 PP'],
  ['2.2.1.4.1', r2(d.col * 1.0 * 1.0 * 0.05), "Lantai kerja pondasi telapak f'c 7,5 MPa tebal 5 cm"],
  ['2.2.1.4.5', r2(d.col * (1.0 * 1.0 * 0.25 + 0.3 * 0.3 * 0.8)), "Beton pondasi telapak 100/100, f'c 20 MPa"],
  ['2.2.1.1.4', r2(d.col * 38), 'Pembesian pondasi telapak D13-150 dua arah'],
  ['2.2.1.3.1', r2(d.col * 1.0), 'Bekisting pondasi telapak'],
];

// Plain bars (Ø) below 12 mm in columns, beams and tie beams, placed by hand; welded mesh M6 by hand.
const PLAIN_BAR = '2.2.1.1.11';
const MESH_M6 = '2.2.1.1.13';

// Concrete, reinforcement (4Ø10 with Ø8-15 stirrups) and formwork of one kind of small member.
const member = (name, size, len, area, kgPerM, formPerM, formCode) => [
  ['2.2.1.4.5', r2(len * area), `Beton ${name} ${size}, f'c 20 MPa`],
  [PLAIN_BAR, r2(len * kgPerM), `Pembesian ${name} 4Ø10, sengkang Ø8-15`],
  [formCode, r2(len * formPerM), `Bekisting ${name}`],
];

const concreteSmall = (d) => [
  ...member('sloof', '15/20', d.sl, 0.03, 4.42, 0.4, '2.2.1.3.2'),
  ...member('kolom', '15/15', d.col * d.colH, 0.0225, 4.0, 0.6, '2.2.1.3.3'),
  ...member('ring balok', '15/20', d.rb, 0.03, 4.42, 0.5, '2.2.1.3.4'),
  ['2.2.1.10.1', r2(d.pr), 'Kolom praktis 11/11 beton bertulang'],
  ['2.2.1.10.2', r2(d.lt), 'Balok latei 10/15 di atas kusen'],
  ['2.2.1.4.1', r2(d.sl * 0.2 * 0.05), "Lantai kerja bawah sloof f'c 7,5 MPa tebal 5 cm"],
];

const floor1 = (d) => [
  ['2.2.1.4.5', r2(d.sl * 0.2 * 0.3), "Beton sloof 20/30, f'c 20 MPa"],
  ['2.2.1.1.4', r2(d.sl * 6.3), 'Pembesian sloof 6D13'],
  [PLAIN_BAR, r2(d.sl * 2.4), 'Sengkang sloof Ø8-150'],
  ['2.2.1.3.2', r2(d.sl * 0.6), 'Bekisting sloof'],
  ['2.2.1.4.5', r2(d.col * d.colH * 0.09), "Beton kolom lantai 1 30/30, f'c 20 MPa"],
  ['2.2.1.1.4', r2(d.col * d.colH * 8.4), 'Pembesian kolom lantai 1 8D13'],
  [PLAIN_BAR, r2(d.col * d.colH * 3.0), 'Sengkang kolom lantai 1 Ø8-150'],
  ['2.2.1.3.3', r2(d.col * d.colH * 1.2), 'Bekisting kolom lantai 1'],
  ['2.2.1.10.1', r2(d.pr / 2), 'Kolom praktis lantai 1 11/11'],
  ['2.2.1.10.2', r2(d.lt / 2), 'Balok latei lantai 1 10/15'],
  ['2.2.1.4.1', r2(d.sl * 0.2 * 0.05), "Lantai kerja bawah sloof f'c 7,5 MPa tebal 5 cm"],
  ['2.2.1.4.2', r2(d.F * 0.9 * 0.07), "Rabat beton lantai dasar f'c 10 MPa tebal 7 cm"],
  [MESH_M6, r2(d.F * 0.9 * 1.6), 'Wiremesh M6 rabat lantai dasar'],
];

const slabStair = (d) => [
  ['2.2.1.6.4', r2(d.slab * 0.12 + d.slab * 1.1 * 0.2 * 0.3), "Beton balok dan pelat lantai 2 ready mix f'c 20 MPa"],
  ['2.2.1.1.1', r2(d.slab * 0.12 * 110), 'Pembesian pelat lantai D10-150 dua lapis'],
  ['2.2.1.1.4', r2(d.slab * 1.1 * 0.2 * 0.3 * 160), 'Pembesian balok lantai 2 D13, sengkang Ø8'],
  ['2.2.1.3.4', r2(d.slab * 1.1 * 0.7), 'Bekisting balok lantai 2'],
  ['2.2.1.3.5', r2(d.slab), 'Bekisting pelat lantai 2'],
  ['2.2.1.4.5', r2(d.stair), "Beton tangga dan bordes, f'c 20 MPa"],
  ['2.2.1.3.7', r2(d.stair * 8), 'Bekisting tangga dan bordes'],
];

const floor2 = (d) => [
  ['2.2.1.4.5', r2(d.col * 3.5 * 0.0625), "Beton kolom lantai 2 25/25, f'c 20 MPa"],
  ['2.2.1.1.4', r2(d.col * 3.5 * 6.3), 'Pembesian kolom lantai 2 6D13'],
  [PLAIN_BAR, r2(d.col * 3.5 * 2.6), 'Sengkang kolom lantai 2 Ø8-150'],
  ['2.2.1.3.3', r2(d.col * 3.5 * 1.0), 'Bekisting kolom lantai 2'],
  ['2.2.1.4.5', r2(d.rb * 0.15 * 0.25), "Beton ring balok 15/25, f'c 20 MPa"],
  ['2.2.1.1.4', r2(d.rb * 4.2), 'Pembesian ring balok 4D13'],
  [PLAIN_BAR, r2(d.rb * 2.3), 'Sengkang ring balok Ø8-150'],
  ['2.2.1.3.4', r2(d.rb * 0.55), 'Bekisting ring balok'],
  ['2.2.1.10.1', r2(d.pr / 2), 'Kolom praktis lantai 2 11/11'],
];

const walls = (d) => [
  ['3.6.1.8', r2(d.Aw), 'Pasangan dinding bata merah ½ batu 1 SP : 4 PP'],
  ['3.7.4', r2(d.Aw * 2), 'Plesteran dinding 1 SP : 4 PP tebal 15 mm'],
  ['3.7.8', r2(d.Aw * 2), 'Acian dinding'],
  ['3.10.1.4', r2(d.km * 12), 'Keramik dinding kamar mandi 20×20 tinggi 1,5 m'],
];

const openings = (d) => [
  ['3.11.3.4', r2(d.door * 5.2 + d.win * 4.4), 'Kusen pintu dan jendela kayu kelas II 6/12'],
  ['3.11.1.11', r2(d.door * 1.8), 'Daun pintu panel kayu kelas II'],
  ['3.11.1.9', r2(d.win * 0.9), 'Daun jendela kaca rangka kayu kelas II'],
  ['3.12.3', r2(d.win * 0.6), 'Kaca polos tebal 5 mm'],
  ['3.11.4.2', d.door, 'Kunci tanam biasa per daun pintu'],
  ['3.11.4.5', d.door * 3, 'Engsel pintu, 3 per daun'],
  ['3.11.4.15', d.win * 2, 'Engsel jendela kupu-kupu, 2 per daun'],
  ['3.11.4.14', d.win, 'Kunci slot (grendel) jendela per daun'],
  ['3.11.4.18', d.win, 'Kait angin jendela per daun'],
];

const roof = (d) => [
  ['2.1.1.1', r2(d.Ar), 'Rangka atap baja ringan profil C75'],
  ['3.1.1.4', r2(d.Ar), 'Penutup atap genteng beton'],
  ['3.1.1.8', r2(d.ridge), 'Nok/bubungan genteng beton'],
  ['3.3.6', r2(d.eave), 'Lisplank GRC lebar 20 cm'],
  ['3.3.2', r2(d.eave / 2), 'Talang ½ lingkaran seng BJLS 30'],
];

const ceiling = (d) => [
  ['3.5.3.1', r2(d.A * 0.95), 'Rangka plafon besi hollow galvanis 60×60'],
  ['3.5.2.1', r2(d.A * 0.95), 'Penutup plafon papan gypsum 9 mm'],
  ['3.5.2.6', r2(d.Aw / 2.8), 'List plafon gypsum'],
];

const flooring = (d) => [
  ['2.2.1.4.2', r2(d.F * 0.9 * 0.05), "Lantai kerja bawah keramik f'c 10 MPa tebal 5 cm"],
  ['3.9.8.14', r2(d.A * 0.85), 'Lantai keramik 40×40 ruangan'],
  ['3.9.8.19', r2(d.Aw / 2.8), 'Plint keramik 10×40'],
  ['3.9.8.1', r2(d.km * 3), 'Lantai keramik kamar mandi 20×20 kasar'],
  ['3.10.1.4', r2(d.km * 12), 'Keramik dinding kamar mandi 20×20 tinggi 1,5 m'],
  ['3.9.8.12', r2(d.A * 0.1), 'Lantai keramik teras 30×30 unpolished'],
];

const plumbing = (d) => [
  ['3.18.3.2', Math.max(1, d.km), 'Kloset jongkok porselen'],
  ['3.18.3.1', Math.max(1, Math.floor(d.km / 2)), 'Kloset duduk'],
  ['3.18.1.1', Math.max(1, d.km), 'Wastafel lengkap'],
  ['3.18.2.1', 1, 'Bak cuci piring stainless'],
  ['3.18.6.1', Math.max(1, d.km) * 2, 'Floor drain'],
  ['3.18.6.2.1', Math.max(1, d.km) * 2 + 2, 'Kran air ½"'],
  ['6.4.1.2', r2(12 + d.A * 0.25), 'Pipa air bersih PVC AW ¾"'],
  ['6.4.1.6', r2(8 + d.A * 0.15), 'Pipa air kotor PVC AW 2"'],
  ['6.4.1.9', r2(6 + d.km * 4), 'Pipa air kotoran PVC AW 4"'],
  ['6.1.1.7', Math.max(1, Math.ceil(d.km / 2)), 'Tangki air (toren) 0,7 m³'],
  ['6.3.1', Math.max(2, d.km + 1), 'Bak kontrol pasangan bata 30×30'],
  ['6.2.4.1', Math.max(1, Math.ceil(d.km / 2)), 'Sumur resapan air limbah Ø80'],
  ['6.6.1.1', 1, 'Sumur resapan air hujan Ø80'],
  ['3.18.6.9', d.km, 'Shower set'],
];

const electrical = (d) => [
  ['5.3.1.1', d.lamp, 'Titik lampu'],
  ['5.1.5.13', d.sock, 'Titik stop kontak'],
  ['5.1.5.1', Math.ceil(d.lamp / 2), 'Saklar tunggal'],
  ['5.1.5.2', Math.ceil(d.lamp / 4), 'Saklar ganda'],
  ['5.1.2.24', Math.max(1, Math.ceil(d.A / 150)), 'MCB box'],
  ['5.1.6.1', 1, 'kWh meter token 1 phase'],
];

const painting = (d) => [
  ['3.8.10.1', r2(d.Aw * 1.4), 'Pengecatan dinding interior'],
  ['3.8.10.2', r2(d.Aw * 0.6), 'Pengecatan dinding eksterior'],
  ['3.8.20.1', r2(d.A * 0.95), 'Pengecatan plafon'],
  ['3.8.4', r2(d.door * 4.5 + d.win * 2), 'Pengecatan kusen dan daun pintu/jendela kayu'],
];

const preparation = (d) => [
  ['1.1.3.1', d.clear, 'Pembersihan lahan dan pengupasan permukaan tanah'],
  ['1.1.4.2', d.Lf, 'Pengukuran dan pemasangan bouwplank'],
  ['1.1.2.4', Math.max(4, Math.round(d.A * 0.06)), 'Gudang bahan dan alat'],
  ['1.1.1.2', Math.round(Math.sqrt(d.clear) * 1.5), 'Pagar sementara seng gelombang tinggi 2 m'],
];

const take = (pool, n) => {
  if (pool.length < n) throw new Error(`pool has ${pool.length} items, ${n} needed`);
  return pool.slice(0, n);
};

// The first three sections of a building: preparation, earthwork, foundation.
const substructure = (d, [prep, earth, found]) => [
  ['Pekerjaan Persiapan', take(preparation(d), prep)],
  ['Pekerjaan Tanah', take(ground(d), earth)],
  ['Pekerjaan Pondasi', take(stoneFooting(d), found)],
];

// Reinforcement is estimated to the whole kilogram.
const wholeKg = (code, v) => (code.startsWith('2.2.1.1.') ? Math.round(v) : v);

/** The seven templates, in their released order. */
export function buildTpl() {
  const t = {};
  let d = DIM.r1;
  t.r1 = { n: 'Rumah Tinggal 1 Lantai Tipe 45', ls: 45, bag: [
    ...substructure(d, [4, 6, 2]),
    ['Pekerjaan Beton Bertulang', take(concreteSmall(d), 11)],
    ['Pekerjaan Dinding', take(walls(d), 3)],
    ['Pekerjaan Kusen, Pintu, Jendela, dan Kunci', take(openings(d), 9)],
    ['Pekerjaan Atap', take(roof(d), 5)],
    ['Pekerjaan Plafon', take(ceiling(d), 3)],
    ['Pekerjaan Lantai dan Keramik', take(flooring(d), 6)],
    ['Pekerjaan Sanitasi dan Plumbing', take(plumbing(d), 12)],
    ['Pekerjaan Mekanikal dan Elektrikal', take(electrical(d), 6)],
    ['Pekerjaan Pengecatan', take(painting(d), 4)],
  ] };
  const twoStorey = (dd, plumb) => [
    ...substructure(dd, [4, plumb === 14 ? 7 : 6, 6]),
    ['Pekerjaan Struktur Lantai 1', take(floor1(dd), 13)],
    ['Pekerjaan Plat Lantai dan Tangga', take(slabStair(dd), 7)],
    ['Pekerjaan Struktur Lantai 2', take(floor2(dd), 9)],
    ['Pekerjaan Dinding', take(walls(dd), 3)],
    ['Pekerjaan Kusen, Pintu, Jendela, dan Kunci', take(openings(dd), 9)],
    ['Pekerjaan Atap', take(roof(dd), 5)],
    ['Pekerjaan Plafon', take(ceiling(dd), 3)],
    ['Pekerjaan Lantai dan Keramik', take(flooring(dd), 6)],
    ['Pekerjaan Sanitasi dan Plumbing', take(plumbing(dd), plumb)],
    ['Pekerjaan Mekanikal dan Elektrikal', take(electrical(dd), 6)],
    ['Pekerjaan Pengecatan', take(painting(dd), 4)],
  ];
  t.r2 = { n: 'Rumah Tinggal 2 Lantai ±90 m²', ls: 90, bag: twoStorey(DIM.r2, 14) };
  t.gk2 = { n: 'Gedung Kantor 2 Lantai ±300 m²', ls: 300, bag: twoStorey(DIM.gk2, 12) };
  d = DIM.rkb;
  t.rkb = { n: 'Ruang Kelas Baru 2 Lokal (±170 m²)', ls: 170, bag: [
    ...substructure(d, [4, 6, 2]),
    ['Pekerjaan Beton Bertulang', take(concreteSmall(d), 12)],
    ['Pekerjaan Dinding', take(walls(d), 3)],
    ['Pekerjaan Kusen, Pintu, Jendela, dan Kunci', take(openings(d), 7)],
    ['Pekerjaan Atap', take(roof(d), 4)],
    ['Pekerjaan Plafon', take(ceiling(d), 3)],
    ['Pekerjaan Lantai', take(flooring(d), 3)],
    ['Pekerjaan Mekanikal dan Elektrikal', take(electrical(d), 5)],
    ['Pekerjaan Pengecatan', take(painting(d), 4)],
  ] };
  d = DIM.rhb;
  t.rhb = { n: 'Rehabilitasi Gedung ±150 m² (Atap, Plafon, Lantai, Cat)', ls: 150, bag: [
    ['Pekerjaan Persiapan', [
      ['1.1.2.4', 6, 'Gudang bahan dan alat'],
      ['1.1.2.2', 1, 'Papan nama pekerjaan'],
    ]],
    ['Pekerjaan Pembongkaran', [
      ['1.6.9', r2(d.Ar), 'Bongkar penutup atap, reng dan kaso lama'],
      ['1.6.12', r2(d.A * 0.95), 'Bongkar plafon lama beserta rangka'],
      ['1.6.3', r2(d.A * 0.85 * 0.05), 'Bongkar lantai lama beserta spesi tebal 5 cm, manual (dihitung sebagai beton mutu rendah)'],
      ['1.6.7', r2(d.Aw * 0.05 * 0.11), 'Bongkar dinding bata yang rusak'],
      ['3.8.1', r2(d.door * 4.5 + d.win * 2), 'Pengerokan cat lama kusen dan pintu'],
      ['3.8.2', r2(d.Aw * 2), 'Pencucian dinding yang pernah dicat'],
      ['1.4.1.3', r2(d.A * 0.12), 'Angkut puing bongkaran 20–30 m ke tempat pembuangan sementara (dihitung sebagai tanah lepas)'],
    ]],
    ['Pekerjaan Atap', take(roof(d), 5)],
    ['Pekerjaan Plafon', take(ceiling(d), 3)],
    ['Pekerjaan Dinding', [
      ['3.7.4', r2(d.Aw * 0.1), 'Plesteran perbaikan dinding 1 SP : 4 PP'],
      ['3.7.8', r2(d.Aw * 0.1), 'Acian perbaikan dinding'],
    ]],
    ['Pekerjaan Kusen, Pintu, dan Jendela', [
      ['3.11.1.11', r2(d.door * 1.8 * 0.5), 'Penggantian daun pintu panel yang rusak'],
      ['3.11.1.19', d.km, 'Pintu uPVC kamar mandi 70 cm'],
      ['3.11.4.2', d.door, 'Penggantian kunci tanam'],
      ['3.11.4.5', d.door * 3, 'Penggantian engsel pintu'],
      ['3.12.3', r2(d.win * 0.6 * 0.3), 'Penggantian kaca polos 5 mm yang pecah'],
    ]],
    ['Pekerjaan Lantai dan Sanitasi', [
      ['3.9.8.14', r2(d.A * 0.85), 'Lantai keramik 40×40 baru'],
      ['3.9.8.19', r2(d.Aw / 2.8), 'Plint keramik 10×40'],
      ['3.9.8.1', r2(d.km * 3), 'Lantai keramik kamar mandi 20×20 kasar'],
      ['3.10.1.4', r2(d.km * 12), 'Keramik dinding kamar mandi 20×20 tinggi 1,5 m'],
      ['3.18.3.1', d.km, 'Kloset duduk'],
      ['3.18.1.1', d.km, 'Wastafel lengkap'],
      ['3.18.6.1', d.km * 2, 'Floor drain'],
      ['3.18.6.2.1', d.km * 2, 'Kran air ½"'],
    ]],
    ['Pekerjaan Mekanikal dan Elektrikal', [
      ['5.3.1.1', d.lamp, 'Penggantian titik lampu'],
      ['5.1.5.13', d.sock, 'Penggantian titik stop kontak'],
      ['5.1.2.24', 1, 'MCB box baru'],
    ]],
    ['Pekerjaan Pengecatan', [
      ['3.8.11.1', r2(d.Aw * 1.4), 'Pengecatan ulang dinding interior'],
      ['3.8.11.2', r2(d.Aw * 0.6), 'Pengecatan ulang dinding eksterior'],
      ['3.8.20.1', r2(d.A * 0.95), 'Pengecatan plafon baru'],
      ['3.8.4', r2(d.door * 4.5 + d.win * 2), 'Pengecatan kusen dan daun pintu/jendela kayu'],
    ]],
  ] };
  d = DIM.mck;
  t.mck = { n: 'Toilet Umum / MCK 4 Bilik (±24 m²)', ls: 24, bag: [
    ['Pekerjaan Persiapan', take(preparation(d), 2)],
    ['Pekerjaan Tanah dan Pondasi', [
      ...take(ground(d), 5),
      ...take(stoneFooting(d), 2),
    ]],
    ['Pekerjaan Beton Bertulang', take(concreteSmall(d), 9)],
    ['Pekerjaan Dinding', take(walls(d), 4)],
    ['Pekerjaan Kusen dan Pintu', [
      ['3.11.3.4', r2(d.door * 5.2 + d.win * 2), 'Kusen pintu dan boven kayu kelas II 6/12'],
      ['3.11.1.19', d.door, 'Pintu uPVC bilik 70 cm lengkap'],
      ['3.11.4.3', d.door, 'Kunci tanam kamar mandi'],
    ]],
    ['Pekerjaan Atap dan Plafon', [
      ['2.1.1.1', r2(d.Ar), 'Rangka atap baja ringan profil C75'],
      ['3.1.1.4', r2(d.Ar), 'Penutup atap genteng beton'],
      ['3.1.1.8', r2(d.ridge), 'Nok/bubungan genteng beton'],
      ['3.3.6', r2(d.eave), 'Lisplank GRC lebar 20 cm'],
      ['3.5.3.1', r2(d.A * 0.95), 'Rangka plafon besi hollow galvanis 60×60'],
      ['3.5.2.2.1', r2(d.A * 0.95), 'Penutup plafon GRC 4 mm (tahan lembap)'],
    ]],
    ['Pekerjaan Lantai', [
      ['2.2.1.4.2', r2(d.F * 0.05), "Lantai kerja bawah keramik f'c 10 MPa tebal 5 cm"],
      ['3.9.8.1', r2(d.A * 0.8), 'Lantai keramik 20×20 kasar (anti licin)'],
      ['3.9.8.12', r2(d.A * 0.2), 'Lantai keramik selasar 30×30 unpolished'],
    ]],
    ['Pekerjaan Sanitasi dan Plumbing', [
      ['3.18.3.2', d.km, 'Kloset jongkok porselen'],
      ['3.18.1.1', 2, 'Wastafel lengkap'],
      ['3.18.6.1', d.km + 1, 'Floor drain'],
      ['3.18.6.2.1', d.km + 2, 'Kran air ½"'],
      ['6.4.1.2', 20, 'Pipa air bersih PVC AW ¾"'],
      ['6.4.1.6', 12, 'Pipa air kotor PVC AW 2"'],
      ['6.4.1.9', 18, 'Pipa air kotoran PVC AW 4"'],
      ['6.1.1.8', 1, 'Tangki air (toren) 1,5 m³'],
      ['6.3.1', 3, 'Bak kontrol pasangan bata 30×30'],
      ['6.2.4.1', 2, 'Sumur resapan air limbah Ø80'],
    ]],
    ['Pekerjaan Elektrikal dan Pengecatan', [
      ['5.3.1.1', d.lamp, 'Titik lampu'],
      ['5.1.5.13', d.sock, 'Titik stop kontak'],
      ['5.1.5.1', d.lamp, 'Saklar tunggal'],
      ['5.1.2.24', 1, 'MCB box'],
      ['3.8.10.1', r2(d.Aw * 1.2), 'Pengecatan dinding interior'],
      ['3.8.10.2', r2(d.Aw * 0.8), 'Pengecatan dinding eksterior'],
      ['3.8.20.1', r2(d.A * 0.95), 'Pengecatan plafon'],
    ]],
  ] };
  const f = DIM.pgr.fence;
  const pv = DIM.pgr.pave;
  t.pgr = { n: 'Pagar Keliling 100 m dan Paving Halaman 400 m²', ls: 400, bag: [
    ['Pekerjaan Persiapan', [
      ['1.1.3.1', pv + f, 'Pembersihan lahan halaman dan jalur pagar'],
      ['1.1.4.2', f, 'Pengukuran dan pemasangan bouwplank pagar'],
    ]],
    ['Pekerjaan Pagar', [
      ['1.2.1.1.1', r2(f * 0.5 * 0.6), 'Galian tanah pondasi pagar'],
      ['2.2.2.1.1', r2(f * 0.5 * 0.1), 'Aanstamping batu kosong bawah pondasi pagar'],
      ['2.2.2.1.6', r2(f * 0.24), 'Pondasi batu belah 1 SP : 4 PP'],
      ['2.2.1.4.5', r2(f * 0.15 * 0.2), "Beton sloof pagar 15/20, f'c 20 MPa"],
      [PLAIN_BAR, r2(f * 4.42), 'Pembesian sloof pagar 4Ø10, sengkang Ø8-15'],
      ['2.2.1.3.2', r2(f * 0.4), 'Bekisting sloof pagar'],
      ['2.2.1.10.1', r2((f / 3 + 1) * 1.8), 'Kolom praktis pagar 11/11 tiap 3 m'],
      ['3.6.1.8', r2(f * 1.5), 'Pasangan bata merah ½ batu tinggi 1,5 m'],
      ['3.7.4', r2(f * 1.5 * 2), 'Plesteran dinding pagar dua sisi'],
      ['3.8.10.2', r2(f * 1.5 * 2), 'Pengecatan dinding pagar dua sisi'],
      ['3.11.1.15', 6, 'Pintu pagar pelat baja rangka siku (lebar 3 m, tinggi 2 m)'],
    ]],
    ['Pekerjaan Halaman', [
      ['1.3.1.4', r2(pv * 0.1), 'Urugan tanah peninggian halaman tebal 10 cm'],
      ['1.3.3.1', r2(pv * 0.1), 'Pemadatan tanah dasar halaman dengan stamper'],
      ['1.3.1.2', r2(pv * 0.05), 'Urugan pasir alas paving tebal 5 cm'],
      ['7.1.1.5', pv, "Paving block tebal 8 cm f'c 20 MPa"],
      ['7.1.2.3', 90, 'Kanstin beton 10×20×40 tepi paving'],
      ['6.3.2', 4, 'Bak kontrol saluran halaman 45×45'],
      ['6.6.1.1', 2, 'Sumur resapan air hujan Ø80'],
    ]],
  ] };
  for (const x of Object.values(t)) x.bag = x.bag.map(([n, items]) => [n, items.map(([k, v, u]) => [k, wholeKg(k, v), u])]);
  return t;
}

/** The module text of the templates. */
export function writeTpl(tpl) {
  const parts = Object.entries(tpl).map(([k, t]) => {
    const bag = t.bag.map(([n, items]) => `    [${JSON.stringify(n)}, [\n${items
      .map((i) => `      ${JSON.stringify(i)},`).join('\n')}\n    ]],`).join('\n');
    return `  ${k}: { n: ${JSON.stringify(t.n)}, ls: ${t.ls}, bag: [\n${bag}\n  ] },`;
  });
  return `// Ready-made RABs for typical buildings: key → {n name, ls floor area m², bag sections}; a section is
// [name, items], an item [AHSP code, volume in the analysis unit, own description]. Sample volumes for
// a building of the stated size: the user adjusts them to the working drawings.
// Generated by tools/refdata.

export const TPL = {
${parts.join('\n')}
};
`;
}
