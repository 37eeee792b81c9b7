// Draws the program's icons (ui/icons/tarumesa-<size>.png): a blue rounded tile with a white roof
// over a "T". Run with node when the artwork changes; the PNGs are committed.
import { deflateSync } from 'node:zlib';
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';

const OUT = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'ui', 'icons');

function crc32(buf) {
  let c = ~0;
  for (const b of buf) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = c & 1 ? (c >>> 1) ^ 0xedb88320 : c >>> 1;
  }
  return ~c >>> 0;
}

function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}

function png(size, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 6; // RGBA
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    raw[y * (size * 4 + 1)] = 0;
    rgba.copy(raw, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// Shapes in unit coordinates (0..1); returns [r, g, b, a] or null.
function shade(x, y) {
  const r = 0.18;
  const cx = Math.min(Math.max(x, r), 1 - r);
  const cy = Math.min(Math.max(y, r), 1 - r);
  if ((x - cx) ** 2 + (y - cy) ** 2 > r * r) return null;
  const white = [255, 255, 255, 255];
  // Roof: a chevron between y 0.18 and 0.42.
  const roofTop = 0.2;
  const dy = y - (roofTop + Math.abs(x - 0.5) * 0.8);
  if (dy >= 0 && dy <= 0.09 && x > 0.16 && x < 0.84) return white;
  // "T": bar and stem.
  if (y >= 0.5 && y <= 0.6 && x >= 0.3 && x <= 0.7) return white;
  if (y >= 0.5 && y <= 0.82 && x >= 0.45 && x <= 0.55) return white;
  const t = y;
  return [Math.round(31 + 20 * t), Math.round(95 - 30 * t), Math.round(168 - 40 * t), 255];
}

function draw(size) {
  const ss = 4;
  const out = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const acc = [0, 0, 0, 0];
      for (let sy = 0; sy < ss; sy++) {
        for (let sx = 0; sx < ss; sx++) {
          const c = shade((px + (sx + 0.5) / ss) / size, (py + (sy + 0.5) / ss) / size);
          if (!c) continue;
          for (let i = 0; i < 3; i++) acc[i] += c[i] * c[3];
          acc[3] += c[3];
        }
      }
      const o = (py * size + px) * 4;
      if (acc[3] > 0) for (let i = 0; i < 3; i++) out[o + i] = Math.round(acc[i] / acc[3]);
      out[o + 3] = Math.round(acc[3] / (ss * ss));
    }
  }
  return png(size, out);
}

for (const size of [32, 128, 256]) writeFileSync(join(OUT, `tarumesa-${size}.png`), draw(size));
