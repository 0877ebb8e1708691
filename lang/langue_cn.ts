<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>VzFirmwareUpdaterNew</name>
    <message>
        <source>成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据包反馈--错误有效长度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据包反馈--CRC校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据包反馈--MD5不一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据包反馈--当前通道的帧序号错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件校验--文件长度异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件校验--内部文件创建异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件校验--内部文件MD5校验失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--CRC校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--错误有效长度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--MD5不一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--单帧长度设置异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--通道个数设置错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--内部内存错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--CRC校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--DEV FLAG不一致校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--VER CTL版本不匹配</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--错误有效长度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--MD5不一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--检测到相同文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--断点续传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--版本过老</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
<context>
    <name>vzConfigRadar</name>
    <message>
        <source>开始处理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取参数成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写入参数完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置参数成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收配置参数返回:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收配置参数返回超时:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置重启成功失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取的参数无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置参数失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
