// Analyses the program refers to by code that the transcribed source lacks, written after the
// regulation's method from the neighbouring analyses of the same group. Each carries the
// reconstruction flag so the picker tells the user to check it against the printed circular.
// Components: [kind L|M|E, printed name, unit, coefficient].

const READY_MIX = [
  ['2.2.1.6.1', '10'], ['2.2.1.6.2', '15'], ['2.2.1.6.3', '17'], ['2.2.1.6.4', '20'], ['2.2.1.6.5', '21'],
  ['2.2.1.6.6', '25'], ['2.2.1.6.7', '28'], ['2.2.1.6.8', '30'], ['2.2.1.6.9', '31'], ['2.2.1.6.10', '35'],
];

// Placing 1 m3 of ready-mixed concrete: the crew of the circular's ready-mix analysis, 2 % loss.
const readyMix = READY_MIX.map(([k, fc]) => ({
  k,
  n: `Pengecoran 1 m3 Beton Ready Mix f’c ${fc} MPa (untuk Bangunan Gedung)`,
  s: 'm3',
  why: `beton ready mix per mutu: tenaga dari analisa pengecoran ready mix sumber (2.2.1.6.1 tanpa mutu), bahan "Beton ready mix f’c ${fc} MPa" 1,02 m3`,
  c: [
    ['L', 'Pekerja', 'OH', 0.4],
    ['L', 'Tukang batu/tembok', 'OH', 0.1],
    ['L', 'Kepala Tukang', 'OH', 0.01],
    ['L', 'Mandor', 'OH', 0.04],
    ['M', `Beton ready mix f’c ${fc} MPa`, 'm3', 1.02],
  ],
}));

// Floor tiles in cement mortar 1 SP : 2 PP: crew and mortar of 3.9.8.2 / 3.9.8.3, tiles 5 % waste.
const tile = (k, n, tileName, pcs, crew) => ({
  k,
  n,
  s: 'm2',
  why: 'lantai keramik: tenaga dan adukan dari 3.9.8.2/3.9.8.3 (1SP : 2PP), keramik + 5 % sisa potong',
  c: [
    ['L', 'Pekerja', 'OH', crew[0]],
    ['L', 'Tukang batu/tembok', 'OH', crew[1]],
    ['L', 'Kepala Tukang', 'OH', crew[2]],
    ['L', 'Mandor', 'OH', crew[3]],
    ['M', tileName, 'buah', pcs],
    ['M', 'Semen Portland', 'kg', 10],
    ['M', 'Semen Warna', 'kg', 1.5],
    ['M', 'Pasir Pasang', 'm3', 0.027],
  ],
});

export const RECONSTRUCTED = [
  ...readyMix,
  {
    k: '3.5.3.1',
    n: 'Pemasangan 1 m2 Rangka Langit-langit (Plafon) Besi Hollow Galvanis (60 x 60) cm',
    s: 'm2',
    why: 'rangka plafon hollow: tenaga dari rangka hollow 3.10.6.1, hollow 40x40 induk + 20x40 pembagi modul 60 x 60 cm',
    c: [
      ['L', 'Pekerja', 'OH', 0.1],
      ['L', 'Tukang Besi/Besi Beton', 'OH', 0.1],
      ['L', 'Kepala Tukang', 'OH', 0.01],
      ['L', 'Mandor', 'OH', 0.005],
      ['M', 'Rangka Metal Hollow 40.40', "m'", 1.75],
      ['M', 'Rangka Metal Hollow 20x40 mm', "m'", 1.75],
      ['M', 'Paku Rivet', 'buah', 8],
      ['M', 'Kawat Las', 'kg', 0.02],
    ],
  },
  tile('3.9.8.12', 'Pemasangan 1 m2 Lantai Keramik Unpolished (Kasar) Ukuran 30 cm x 30 cm (1SP : 2PP)',
    'Keramik Lantai Unpolished uk. 30 x 30 cm', 11.667, [0.1429, 0.0714, 0.0071, 0.0024]),
  tile('3.9.8.14', 'Pemasangan 1 m2 Lantai Keramik Glazed Ukuran 40 cm x 40 cm (1SP : 2PP)',
    'Keramik Lantai Glazed uk. 40 x 40 cm', 6.563, [0.1538, 0.0769, 0.0077, 0.0026]),
  {
    k: '3.9.8.19',
    n: "Pemasangan 1 m' Plint Keramik Ukuran 10 cm x 40 cm (1SP : 2PP)",
    s: "m'",
    why: 'plint keramik per meter: tenaga dan adukan dari 3.9.8.7, 2,5 buah plint 40 cm + 5 % sisa',
    c: [
      ['L', 'Pekerja', 'OH', 0.0667],
      ['L', 'Tukang batu/tembok', 'OH', 0.0333],
      ['L', 'Kepala Tukang', 'OH', 0.0033],
      ['L', 'Mandor', 'OH', 0.0011],
      ['M', 'Plint Keramik uk. 10 s.d. 15 cm x 40 cm', 'buah', 2.625],
      ['M', 'Semen Portland', 'kg', 1.704],
      ['M', 'Semen Warna', 'kg', 0.188],
      ['M', 'Pasir Pasang', 'm3', 0.003],
    ],
  },
  {
    k: '3.13.5',
    n: "Pemasangan 1 m' Railing Tangga Pipa Besi Hitam",
    s: "m'",
    why: 'rincian ketiga yang tertulis di bawah 3.13.3 (pipa besi hitam 3", 2", 1,5", las): kode dan judul dari urutan penomoran dan komponennya',
    c: [
      ['L', 'Pekerja', 'OH', 0.2],
      ['L', 'Tukang Besi/Besi Beton', 'OH', 0.1],
      ['L', 'Kepala Tukang', 'OH', 0.01],
      ['L', 'Mandor', 'OH', 0.0033],
      ['M', 'Pipa Besi Hitam 3"', "m'", 3],
      ['M', 'Pipa Besi Hitam 2"', "m'", 2],
      ['M', 'Pipa Besi Hitam 1.5"', "m'", 2],
      ['M', 'Cat Zyncromate', 'kg', 0.1],
      ['M', 'Kawat Las', 'kg', 0.05],
      ['E', 'Sewa Alat Las Listrik', 'hari', 0.1],
    ],
  },
];
