<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>VzRadarManager</name>
    <message>
        <source>修改成功</source>
        <translation>Modification successfully</translation>
    </message>
    <message>
        <source>切换成功</source>
        <translation>Switchover successfully</translation>
    </message>
    <message>
        <source>修改失败</source>
        <translation>Modification failed</translation>
    </message>
    <message>
        <source>修改超时</source>
        <translation>Modification timeout</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
</context>
<context>
    <name>VzRadarSearchBase</name>
    <message>
        <source>北</source>
        <translation>North</translation>
    </message>
    <message>
        <source>东北</source>
        <translation>Northeast</translation>
    </message>
    <message>
        <source>东</source>
        <translation>East</translation>
    </message>
    <message>
        <source>东南</source>
        <translation>Southeast</translation>
    </message>
    <message>
        <source>南</source>
        <translation>South</translation>
    </message>
    <message>
        <source>西南</source>
        <translation>Southwest</translation>
    </message>
    <message>
        <source>西</source>
        <translation>West</translation>
    </message>
    <message>
        <source>西北</source>
        <translation>Northwest</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>未定义</source>
        <translation>Undefined</translation>
    </message>
</context>
</TS>
