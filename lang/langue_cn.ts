<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>VzRadarManager</name>
    <message>
        <source>修改成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VzRadarSearchBase</name>
    <message>
        <source>北</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东北</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东南</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>南</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>西南</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>西</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>西北</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未定义</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
