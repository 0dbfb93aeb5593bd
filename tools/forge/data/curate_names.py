#!/usr/bin/env python3
"""Builds the forge's name lists from the person-name entries of the IPA
dictionary for MeCab (Debian package mecab-ipadic, file Noun.name.csv, EUC-JP).

    curate_names.py <Noun.name.csv> <output folder>

Family names: kanji only, 1 to 4 characters, reading 2 to 7 katakana; one
entry per reading and per spelling (the most frequent, by the dictionary's
word cost). Given names: kanji only, 1 to 3 characters, reading 2 to 7
katakana, sorted into boys' and girls' names by their last character and
reading. Every name must be representable in code page 932. The lists are
written sorted by reading, one "name<TAB>reading" per line.
"""
import csv, re, sys, pathlib

FAMILY_ROWS, BOY_ROWS, GIRL_ROWS = 2002, 1024, 256
KANJI = re.compile(r'^[\u4e00-\u9fff々]+$')
KATAKANA = re.compile(r'^[\u30a1-\u30f6]+$')

# Names of the generation now at school: endings in use for boys and girls,
# and characters that mark a name as of an older generation.
BOY_ENDINGS = set('郎雄一治二之司弘次平人博宏浩義志信樹洋朗介章也成孝太則隆伸吾典輝晃彰仁憲寛'
                  '彦哉士俊輔亮剛誠健修徹悟斗翔拓康泰正直篤秀英行広良久紀貴大馬真明雅昌功紘毅'
                  '登稔矢文')
BOY_SINGLE = set('誠剛健修徹勇武進豊茂聡悟翔拓隆博浩弘宏洋学昇稔勉猛覚亮淳聖')
GIRL_ENDINGS = set('子美香恵里紀絵華花奈佳穂菜乃加衣音沙亜理織緒帆那希')
OLD = set('三四五六七八九十百千万亀鶴寅丑卯辰巳午未申酉戌亥伝与蔵造吉衛兵作助松梅竹熊鹿猪'
          '留末乙寿喜於伊勘權権')
FAMILY_REJECT_END = set('郎雄夫男子美恵代枝家院宮')
# Entries read over by hand and left out: historical or stage names, and
# names too odd for a schoolchild.
REJECT = {'信長', '弱美', '他美子', '包子', '一刀菜', '秉泰', '封介', '幻花', '鳥子', '浜子', '柏子',
          '類子', '逸美', '二一', '外秀', '外雄', '世大', '山人', '黄洋', '圓一', '俵太', '金矢',
          '主一', '蝶衣', '錦里', '代美子', '信成子', '青之理', '孟紀', '弘冨美', '健康', '包秀',
          '凡久', '孫太郎', '山治', '蒲公英', '瓜人'}
GIRL_MARKS = set('子美代枝江香恵絵華花奈菜乃咲希彩')
BOY_READING_ENDS = ('コ', 'ミ', 'エ', 'ナ', 'カ', 'ヨ', 'ノ')
GIRL_READING_ENDS = ('コ', 'ミ', 'エ', 'ナ', 'カ', 'ヨ', 'ノ', 'リ', 'キ', 'ホ', 'サ', 'ヤ', 'ネ', 'ハ', 'オ', 'イ')


def cp932(text):
    try:
        text.encode('cp932')
        return True
    except UnicodeEncodeError:
        return False


def entries(path, kind, max_len):
    with open(path, encoding='euc_jp', errors='strict') as f:
        for r in csv.reader(f):
            if r[7] != kind:
                continue
            name, reading, cost = r[0], r[11], int(r[3])
            if (KANJI.match(name) and KATAKANA.match(reading) and 1 <= len(name) <= max_len
                    and 2 <= len(reading) <= 7 and cp932(name) and cp932(reading)):
                yield cost, name, reading


def pick(candidates, count, keep):
    seen_name, seen_reading, out = set(), set(), []
    for cost, name, reading in sorted(candidates):
        if name in seen_name or reading in seen_reading or name in REJECT or not keep(name, reading):
            continue
        seen_name.add(name)
        seen_reading.add(reading)
        out.append((name, reading))
        if len(out) == count:
            return sorted(out, key=lambda e: (e[1], e[0]))
    raise SystemExit(f'only {len(out)} names found, {count} wanted')


def is_boy(name, reading):
    if (any(c in GIRL_MARKS or c in OLD for c in name) or reading.endswith(BOY_READING_ENDS)):
        return False
    return name in BOY_SINGLE if len(name) == 1 else name[-1] in BOY_ENDINGS


def is_girl(name, reading):
    return (len(name) >= 2 and name[-1] in GIRL_ENDINGS and not any(c in OLD for c in name)
            and reading.endswith(GIRL_READING_ENDS))


def is_family(name, reading):
    return name[-1] not in FAMILY_REJECT_END


def write(folder, file, rows):
    with open(folder / file, 'w', encoding='utf-8', newline='\n') as f:
        for name, reading in rows:
            f.write(f'{name}\t{reading}\n')


def main():
    source, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    family = pick(entries(source, '姓', 4), FAMILY_ROWS, is_family)
    given = list(entries(source, '名', 3))
    boys = pick(given, BOY_ROWS, is_boy)
    girls = pick(given, GIRL_ROWS, is_girl)
    write(folder, 'family_names.txt', family)
    write(folder, 'boys_names.txt', boys)
    write(folder, 'girls_names.txt', girls)


if __name__ == '__main__':
    main()
