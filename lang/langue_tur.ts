<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>VzRadarManager</name>
    <message>
        <source>修改成功</source>
        <translation>Değişiklik başarılı</translation>
    </message>
    <message>
        <source>切换成功</source>
        <translation>Geçiş başarılı</translation>
    </message>
    <message>
        <source>修改失败</source>
        <translation>Değişiklik başarısız</translation>
    </message>
    <message>
        <source>修改超时</source>
        <translation>Değişiklik zaman aşımı</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>İpucu</translation>
    </message>
</context>
<context>
    <name>VzRadarSearchBase</name>
    <message>
        <source>北</source>
        <translation>Kuzey</translation>
    </message>
    <message>
        <source>东北</source>
        <translation>Kuzeydoğu</translation>
    </message>
    <message>
        <source>东</source>
        <translation>Doğu</translation>
    </message>
    <message>
        <source>东南</source>
        <translation>Güneydoğu</translation>
    </message>
    <message>
        <source>南</source>
        <translation>Güney</translation>
    </message>
    <message>
        <source>西南</source>
        <translation>Güneybatı</translation>
    </message>
    <message>
        <source>西</source>
        <translation>Batı</translation>
    </message>
    <message>
        <source>西北</source>
        <translation>Kuzeybatı</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Merkez</translation>
    </message>
    <message>
        <source>未定义</source>
        <translation>Tanımsız</translation>
    </message>
</context>
</TS>
